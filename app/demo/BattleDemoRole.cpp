/*
 * Gives both demo fighters their behaviour: walk to the target, face it, attack, react to hits and
 * die. update only raises the attack sign; the state machine turns it into an attack, whose
 * execute point calls Strike, and that calls the foe's ReceiveDamage. Entering the death state
 * calls OnDied, which prepares the ragdoll's push and tells the controller. Prepare makes a role
 * ready for its first life and for each later one from the pool.
 */
#include "app/demo/BattleDemoRole.h"

#include "app/demo/BattleDemoAttack.h"
#include "app/demo/BattleDemoController.h"
#include "app/demo/BattleDemoDie.h"
#include "app/demo/BattleDemoEnemy.h"
#include "app/demo/BattleDemoFSM.h"
#include "app/demo/BattleDemoPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/ActionStateByHit.h"
#include "game/battle/ActionStateIdle.h"
#include "game/battle/ActionStateType.h"
#include "game/battle/Any2DieTransition.h"
#include "game/battle/AnyState.h"
#include "game/battle/BattleBuffDamage.h"
#include "game/battle/BattleDamageProcessor.h"
#include "game/battle/Die2IdleTransition.h"
#include "game/battle/ProgressActionTransition.h"
#include "game/battle/RagdollCtrl.h"
#include "game/battle/SignTransition.h"
#include "game/role/ZRoleCtrl.h"

VR_REGISTER_COMPONENT(BattleDemoRole);
VR_REGISTER_COMPONENT(BattleDemoPlayer);
VR_REGISTER_COMPONENT(BattleDemoEnemy);

namespace {
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.3f;
} // namespace

BattleDemoController* BattleDemoRole::demo() const { return dynamic_cast<BattleDemoController*>(battleController()); }

void BattleDemoRole::Prepare(int roleId, bool firstTime) {
    Init(roleId, 0, kRadius, kHeight, 1.f, true);
    // A pooled role comes back with its machine in place, so it is built only once.
    if (firstTime) BuildMachine();
    // Undoes the kinematic switch made by OnDied, so a reused body moves by physics again.
    if (rigidbody()) rigidbody()->setIsKinematic(false);
    Revive(transform().position());
    // Clears signs left from the previous life, which could otherwise start an attack or hit
    // reaction right after the revival.
    if (PlayerActionFSM* fsm = playerActionFSM()) fsm->ResetSign();
}

// Idle is home: attacks and hit reactions start from it and return to it, death waits in its
// own state until a revival.
void BattleDemoRole::BuildMachine() {
    auto fsm = std::make_unique<BattleDemoFSM>(demo(), this);
    auto* idle = fsm->CreateState<ActionStateIdle>();
    auto* attack = fsm->CreateState<BattleDemoAttack>();
    auto* byHit = fsm->CreateState<ActionStateByHit>();
    auto* die = fsm->CreateState<BattleDemoDie>();
    // Hung on the any state so that death can interrupt an attack or a hit reaction, not just
    // idle.
    fsm->anyState()->AddTransition(std::make_shared<Any2DieTransition>(die));
    idle->AddTransition(std::make_shared<SignTransition>(ActionStateType::byHit, byHit));
    idle->AddTransition(std::make_shared<SignTransition>(ActionStateType::attack, attack));
    attack->AddTransition(std::make_shared<ProgressActionTransition>(attack, idle));
    byHit->AddTransition(std::make_shared<ProgressActionTransition>(byHit, idle));
    die->AddTransition(std::make_shared<Die2IdleTransition>(die, idle));
    fsm->SetDefaultState(idle);
    SetActionFSM(std::move(fsm));
}

void BattleDemoRole::Knock() {
    RagdollCtrl* ragdoll = ragdollCtrl();
    // With no ragdoll showing there are no loose bones to push, and the knock is dropped.
    if (!ragdoll || !ragdoll->showingRagdoll()) return;
    for (const auto& bone : ragdoll->rigids())
        if (vr::Rigidbody* body = bone.get()) body->setVelocity(m_KnockDir * 4.f + vr::Vector3(0, 3.f, 0));
}

void BattleDemoRole::RegisterBuffProcessor(MultiStateRouting<BattleBuff>& dispacher) {
    dispacher.AddProcessor<BattleBuffDamage>(std::make_unique<BattleDamageProcessor>(this));
}

void BattleDemoRole::update() {
    RoleEntity::update();
    // Counts down from the 2 set in OnDied: the first pass leaves 1, the second reaches 0 and
    // knocks once. It stands before the early return below, which a dead role takes.
    if (m_KnockIn > 0 && --m_KnockIn == 0) Knock();
    RoleEntity* foe = m_Target.get();
    const bool free = curAction() && curAction()->stateId() == ActionStateType::idle;
    BattleController* battle = battleController();
    const bool fighting = battle && battle->GameStarted() && !battle->gameEnd();
    // Attacks and hit reactions also end up here, as the role walks only from idle. The zero move
    // stops it instead of letting the last speed carry on.
    if (dead() || !foe || foe->dead() || !free || !fighting) {
        Move({0, 0, 0}, 0);
        return;
    }
    const vr::Vector3 to = foe->transform().position() - transform().position();
    // Walks on until within nine tenths of its reach, 1.35 for a reach of 1.5. The margin lets
    // Strike, which tests the full reach, still land if the foe shifts a little.
    if (GetDistance(foe->transform().position()) > m_Reach * 0.9f) {
        Move({to.x, 0, to.z}, m_WalkSpeed);
        return;
    }
    Move({0, 0, 0}, 0);
    FocusTo(foe->transform().position(), true);
    if (battle->time() >= m_NextAttack) {
        InputActionSign(ActionStateType::attack);
        // The pause runs from the moment the attack is asked for, not from its end.
        m_NextAttack = battle->time() + m_AttackPause;
    }
}

void BattleDemoRole::Strike() {
    RoleEntity* foe = m_Target.get();
    // Checked again because the foe may have died or walked off between the start of the attack
    // and this point. A miss deals no damage and isn't counted.
    if (!foe || foe->dead() || GetDistance(foe->transform().position()) > m_Reach) return;
    foe->ReceiveDamage(this, m_Damage);
    if (BattleDemoController* battle = demo()) battle->CountHit(m_IsPlayer);
}

void BattleDemoRole::ReceiveDamage(RoleEntity* attacker, int damage) {
    RoleEntity::ReceiveDamage(attacker, damage);
    // Asked after the base class has applied the damage, so a fatal blow leads to death without a
    // hit reaction.
    if (!dead()) InputActionSign(ActionStateType::byHit);
}

void BattleDemoRole::OnDied() {
    StopMove();
    // Away from whoever dealt the blow, else backwards.
    RoleEntity* foe = m_Target.get();
    vr::Vector3 away = foe ? transform().position() - foe->transform().position() : -transform().forward();
    away.y = 0;
    // Two roles on the same spot give a zero vector, which can't be normalised, so a fixed
    // direction is used. Height is dropped here because Knock adds its own lift.
    m_KnockDir = glm::length(away) > 0 ? glm::normalize(away) : vr::Vector3(0, 0, 1);
    m_KnockIn = 2; // the bones turn dynamic at the next physics step
    // The capsule would go on blocking the living, and the kinematic body keeps the root from
    // being pushed about while the bones fall.
    if (vr::CapsuleCollider* capsule = capsuleCollider()) capsule->setEnabled(false);
    if (vr::Rigidbody* body = rigidbody()) body->setIsKinematic(true);
    if (BattleDemoController* battle = demo()) battle->OnRoleDied(*this);
}
