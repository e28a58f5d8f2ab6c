#pragma once
#include "engine/core/Math.h"
#include "game/battle/BattleBuffLifeTime.h"

// One hit, kept for a moment so its number can be shown.
class BattleBuffDamage : public BattleBuffLifeTime {
public:
    // How long a hit is presented, in battle seconds; its floating number lives as long.
    static constexpr float damageLifeTime = 1.0f;

    BattleBuffDamage(vr::Handle<BattleController> controller, vr::Handle<RoleEntity> role, float lifeTime,
                     vr::Handle<RoleEntity> attacker, vr::Handle<RoleEntity> receiver, int damage, vr::Vector3 pos)
        : BattleBuffLifeTime(controller, role, lifeTime), damage(damage), attacker(attacker), receiver(receiver),
          position(pos) {}

    int damage;
    // Empty for a hit by nobody, and once the attacker is gone.
    vr::Handle<RoleEntity> attacker;
    vr::Handle<RoleEntity> receiver;
    // The receiver's world position when hit.
    vr::Vector3 position;
};
