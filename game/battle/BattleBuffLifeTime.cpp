/*
 * Derives age and progress from the battle time stored at construction.
 */
#include "game/battle/BattleBuffLifeTime.h"

#include <algorithm>

// battleTime() works here because the base, which holds the controller handle, is built first.
BattleBuffLifeTime::BattleBuffLifeTime(vr::Handle<BattleController> controller, vr::Handle<RoleEntity> role,
                                       float lifeTime)
    : BattleBuff(role, controller), m_StartTime(battleTime()), m_TotalTime(lifeTime) {}

float BattleBuffLifeTime::curTime() const { return battleTime() - m_StartTime; }

float BattleBuffLifeTime::progress() const {
    // Also keeps the division below from a zero lifetime after SetExpired().
    if (m_TotalTime <= 0) return 1;
    return std::clamp(curTime() / m_TotalTime, 0.f, 1.f);
}
