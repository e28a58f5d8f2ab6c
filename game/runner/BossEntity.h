#pragma once
#include "game/runner/EnemyEntity.h"

// The enemy that ends a level: it flinches at every hit it survives, and its death wins the
// run for the player it fought.
class BossEntity : public EnemyEntity {
    VR_COMPONENT(BossEntity, EnemyEntity)
public:
    static void Describe(vr::TypeBuilder<BossEntity>& t);

    void ReceiveDamage(RoleEntity* attacker, int damage) override;
    void ReceiveDamage(BattleBuffDamage& lifeTimeDamage) override;

    float attackInterval = 1.5f;
    int attackForce = 50;

protected:
    void update() override;

private:
    float m_Timer = 0;
};
