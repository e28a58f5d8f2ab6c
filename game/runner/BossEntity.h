#pragma once
#include "game/runner/EnemyEntity.h"

// The enemy that ends a level: once met it strikes on a timer, flinches at every hit it
// survives, and its death wins the run, once, for the player it fought.
class BossEntity : public EnemyEntity {
    VR_COMPONENT(BossEntity, EnemyEntity)
public:
    BossEntity() = default;
    BossEntity(const BossEntity& other)
        : EnemyEntity(other), attackInterval(other.attackInterval), attackForce(other.attackForce) {}
    static void Describe(vr::TypeBuilder<BossEntity>& t);

    using EnemyEntity::Init;
    void Init(const BattlePlayerData* playerData, const MBattleDataConfig* dataConfig) override;

    // The boss strikes on its timer only: a touch starts no swing (the player's own contact
    // makes it the boss's target).
    void OnTriggerPlayer(vr::Collider& /*col*/) override {}
    void ReceiveDamage(RoleEntity* attacker, int damage) override;
    void ReceiveDamage(BattleBuffDamage& lifeTimeDamage) override;

    float attackInterval = 1.5f;
    int attackForce = 50;

protected:
    void update() override;

private:
    float m_Timer = 0;
    bool m_WinGiven = false;
};
