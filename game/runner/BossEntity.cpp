/*
 * Runs the boss's swing timer, its flinches and the win its death brings. While it lives and has a
 * living target, update() adds up time and asks for an attack once the interval is full;
 * ReceiveDamage answers a hit with a flinch unless a swing is under way. After its death the same
 * update() hands the win to the player.
 */
#include "game/runner/BossEntity.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/battle/ActionState.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TrackContact.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(BossEntity);

void BossEntity::Describe(vr::TypeBuilder<BossEntity>& t) {
    t.field("attackInterval", &BossEntity::attackInterval).field("attackForce", &BossEntity::attackForce);
}

void BossEntity::Init(const BattlePlayerData* playerData, const MBattleDataConfig* dataConfig) {
    attackInterval = TrackContact::Checked(gameObject()->name().c_str(), "attackInterval", attackInterval, 1.5f);
    // Zero is let through as a valid force; only a negative one is replaced.
    if (attackForce < 0) {
        vr::Log::warning(
            StringFormat::Format("{0}: attackForce {1} is negative, using 50", gameObject()->name(), attackForce));
        attackForce = 50;
    }
    EnemyEntity::Init(playerData, dataConfig);
}

void BossEntity::ReceiveDamage(RoleEntity* attacker, int damage) {
    // The role's version routes through the buff overload below, which gives the sign.
    RoleEntity::ReceiveDamage(attacker, damage);
}

void BossEntity::ReceiveDamage(BattleBuffDamage& lifeTimeDamage) {
    RoleEntity::ReceiveDamage(lifeTimeDamage);
    // Mid-swing the boss does not flinch: a flurry of blows would otherwise cancel every
    // swing, and its timer would never count.
    const ActionState* action = curAction();
    const bool swinging = action && action->stateId() == MActionStateType::attack;
    if (!dead() && !swinging) InputActionSign(MActionStateType::byHit);
}

void BossEntity::update() {
    EnemyEntity::update();
    PlayerEntity* player = curTargetPlayer();
    // A dead player stops the timer where it stands, and gets no win from a boss that is dead too.
    if (!player || player->dead()) return;
    if (!dead()) {
        m_Timer += vr::Time::deltaTime();
        // The request is repeated each frame until the attack state is seen, and only then does
        // the timer restart. With an interval of 1.5, a request made at 1.5 and taken up at 1.6
        // resets the timer at 1.6, so a refused request is not lost.
        if (m_Timer >= attackInterval) {
            const ActionState* action = curAction();
            if (action && action->stateId() == MActionStateType::attack)
                m_Timer = 0;
            else
                InputActionSign(MActionStateType::attack);
        }
        return;
    }
    // Checked on both sides: the flag keeps this boss from giving the win twice, and win() skips a
    // player who already has it.
    if (!m_WinGiven && !player->win()) {
        m_WinGiven = true;
        player->OnWinStep(1, nullptr);
    }
}
