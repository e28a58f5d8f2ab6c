#pragma once
#include "game/battle/ActionState.h"

// An action with a fixed duration and an execute point inside it, both in battle seconds.
class ProgressAction : public ActionState {
public:
    explicit ProgressAction(FSMController& controller, float totalTime = 0, float executeTime = 0)
        : ActionState(controller), m_TotalTime(totalTime), m_ExecuteTime(executeTime) {}

    float totalTime() const { return m_TotalTime; }
    float executeTime() const { return m_ExecuteTime; }
    bool hasExecuted() const { return m_HasExecuted; }
    // 1 when the duration is 0 or less, else the elapsed share, at most 1.
    float progress() const;
    bool finished() const { return progress() >= 1; }

    void OnEnter(FSMState* preState) override;
    // OnExecute once per entry when the execute point is reached, then _Update.
    void Update(float deltaTime) override;
    virtual void OnExecute() {}

protected:
    virtual void _Update(float /*deltaTime*/) {}

    float m_TotalTime;
    float m_ExecuteTime;
    bool m_HasExecuted = false;
};
