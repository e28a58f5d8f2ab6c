#pragma once
#include <functional>

// Runs its action once, as an action's progress first reaches the trigger time; Reset arms
// it again for the next time the action plays.
class ActionEvent {
public:
    using Action = std::function<void()>;

    ActionEvent(float triggerTime, Action action) : m_Action(std::move(action)), m_TriggerTime(triggerTime) {}
    virtual ~ActionEvent() = default;

    void Update(float curTime);
    void Reset() { m_Flag = false; }
    bool fired() const { return m_Flag; }
    float triggerTime() const { return m_TriggerTime; }

protected:
    bool m_Flag = false;
    Action m_Action;
    float m_TriggerTime;
};
