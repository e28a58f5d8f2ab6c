#pragma once
#include "engine/core/Handle.h"
#include "game/battle/RoleEntity.h"

class BattleDemoController;

// A demo fighter: walks up to its target, attacks it, reacts to hits and dies into a ragdoll.
// The player and the enemies differ in their numbers only.
class BattleDemoRole : public RoleEntity {
    VR_ABSTRACT_COMPONENT(BattleDemoRole, RoleEntity)
public:
    // Model, capsule, body and action machine; a pooled role only gets a new model.
    void Prepare(int roleId, bool firstTime);
    void ReceiveDamage(RoleEntity* attacker, int damage) override;
    using RoleEntity::ReceiveDamage;
    // The attack lands: the target takes the damage when it is still in reach.
    void Strike();
    void OnDied();

    RoleEntity* target() const { return m_Target.get(); }
    void setTarget(RoleEntity* target) { m_Target = target; }
    bool isPlayer() const { return m_IsPlayer; }

protected:
    explicit BattleDemoRole(bool isPlayer, float walkSpeed, float reach, int damage, float attackPause)
        : m_IsPlayer(isPlayer), m_WalkSpeed(walkSpeed), m_Reach(reach), m_Damage(damage), m_AttackPause(attackPause) {}

    void update() override;
    void RegisterBuffProcessor(MultiStateRouting<BattleBuff>& dispacher) override;

private:
    void BuildMachine();
    // Knocks the fallen bones away from the blow, once they are free to move.
    void Knock();
    BattleDemoController* demo() const;

    bool m_IsPlayer;
    float m_WalkSpeed;
    float m_Reach;
    int m_Damage;
    float m_AttackPause;
    float m_NextAttack = 0;
    int m_KnockIn = 0; // frames until the bones are knocked
    vr::Vector3 m_KnockDir{0.f};
    vr::Handle<RoleEntity> m_Target;
};
