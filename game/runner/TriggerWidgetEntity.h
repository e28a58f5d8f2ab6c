#pragma once
#include <functional>
#include <string>

#include "game/battle/ColliderEntity.h"

// Base of widgets the player wins or loses; it reports each outcome to whoever listens.
class TriggerWidgetEntity : public ColliderEntity {
    VR_ABSTRACT_COMPONENT(TriggerWidgetEntity, ColliderEntity)
public:
    static constexpr int State_Disactive = -1;
    static constexpr int State_Normal = 0;
    static constexpr int State_Win = 1;
    static constexpr int State_Lose = 2;

    void OnWin();
    void OnLose();
    // Leaving the result area takes a won widget back to normal.
    virtual void OnExitResultCol();
    virtual std::string GetStateName() const;

    bool inPlaying() const { return m_State != State_Win && m_State != State_Lose; }
    int state() const { return m_State; }
    bool dead() const { return m_State == State_Lose; }
    bool active() const { return m_State != State_Disactive; }

    std::function<void(TriggerWidgetEntity*)> onWidgetResult;

protected:
    virtual void _OnWin() {}
    virtual void _OnLose() {}

    int m_State = State_Disactive;

private:
    void SetResult(int state, const char* what);
};
