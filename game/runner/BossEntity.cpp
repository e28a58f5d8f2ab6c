#include "game/runner/BossEntity.h"

#include "engine/core/Time.h"
#include "game/battle/ActionState.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(BossEntity);

void BossEntity::Describe(vr::TypeBuilder<BossEntity>& t) {
    t.field("attackInterval", &BossEntity::attackInterval).field("attackForce", &BossEntity::attackForce);
}

void BossEntity::ReceiveDamage(RoleEntity* attacker, int damage) {
    // The role's version routes through the buff overload below, which gives the sign.
    RoleEntity::ReceiveDamage(attacker, damage);
}

void BossEntity::ReceiveDamage(BattleBuffDamage& lifeTimeDamage) {
    RoleEntity::ReceiveDamage(lifeTimeDamage);
    if (!dead()) InputActionSign(MActionStateType::byHit);
}

void BossEntity::update() {
    EnemyEntity::update();
    PlayerEntity* player = curTargetPlayer();
    if (!player || player->dead()) return;
    if (!dead()) {
        m_Timer += vr::Time::deltaTime();
        if (m_Timer >= attackInterval) {
            const ActionState* action = curAction();
            if (action && action->stateId() == MActionStateType::attack)
                m_Timer = 0;
            else
                InputActionSign(MActionStateType::attack);
        }
        return;
    }
    if (!player->win()) player->OnWinStep(1, nullptr);
}
