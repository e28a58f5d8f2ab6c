#pragma once
#include "game/battle/BattleBuff.h"

// A buff that lives a number of battle seconds from its making. Before the battle starts it
// does not age.
class BattleBuffLifeTime : public BattleBuff {
public:
    BattleBuffLifeTime(vr::Handle<BattleController> controller, vr::Handle<RoleEntity> role, float lifeTime);

    float totalTime() const { return m_TotalTime; }
    float startTime() const { return m_StartTime; }
    float curTime() const;
    // 1 when the lifetime is 0 or less, else the elapsed share clamped into 0..1.
    float progress() const;

    // Strictly past the lifetime.
    bool expired() const override { return curTime() > m_TotalTime; }
    // Expires as soon as any battle time has passed.
    void SetExpired() override { m_TotalTime = 0; }

private:
    float m_StartTime;
    float m_TotalTime;
};
