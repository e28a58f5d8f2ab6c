/*
 * Takes an enemy from its template values to a working action machine and lets it rest away from
 * the player. The box size recorded in awake is the base for every later fattening, so it must be
 * stored before UpdateFat runs. Init then repairs the values, fills the hit points and builds the
 * states, or stops early and leaves the enemy inert. A trigger contact picks a target and raises
 * the attack sign, which the idle and run states both listen for. While the enemy rests, the three
 * update methods pass nothing on to RoleEntity.
 */
#include "game/runner/EnemyEntity.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/ActionStateByHit.h"
#include "game/battle/Any2ByHitTransition.h"
#include "game/battle/Any2DieTransition.h"
#include "game/battle/AnyState.h"
#include "game/battle/BattleBuffDamage.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleDamageProcessor.h"
#include "game/battle/Die2IdleTransition.h"
#include "game/battle/ProgressActionTransition.h"
#include "game/battle/SignTransition.h"
#include "game/role/ZRoleCtrl.h"
#include "game/runner/ActionStateEnemyAttack.h"
#include "game/runner/ActionStateEnemyDie.h"
#include "game/runner/ActionStateEnemyIdle.h"
#include "game/runner/ActionStateRun.h"
#include "game/runner/Idle2RunTransition.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/Run2IdleTransition.h"
#include "game/runner/TrackContact.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(EnemyEntity);

namespace {
// The enemy must stand this far in front of the player's collider for its attack to start.
constexpr float kAttackFront = 0.2f;
} // namespace

EnemyEntity::EnemyEntity(const EnemyEntity& other)
    : RoleEntity(other), TrackSleeper(other), moveHorizontal(other.moveHorizontal), moveHorSpeed(other.moveHorSpeed),
      isCanAttack(other.isCanAttack), skinnedMesh(other.skinnedMesh), fatAffectScale(other.fatAffectScale),
      fatAffectColSize(other.fatAffectColSize) {}

void EnemyEntity::Describe(vr::TypeBuilder<EnemyEntity>& t) {
    t.field("moveHorizontal", &EnemyEntity::moveHorizontal)
        .field("moveHorSpeed", &EnemyEntity::moveHorSpeed)
        .field("isCanAttack", &EnemyEntity::isCanAttack)
        .field("skinnedMesh", &EnemyEntity::skinnedMesh)
        .field("fatAffectScale", &EnemyEntity::fatAffectScale)
        .field("fatAffectColSize", &EnemyEntity::fatAffectColSize);
}

void EnemyEntity::awake() {
    RoleEntity::awake();
    // Recorded before the first UpdateFat, which overwrites the depth of the box.
    if (vr::BoxCollider* box = boxCollider()) m_ColOriginalSize = box->size();
    // Looks its weight wherever it stands, even before (or without) a level to initialise it.
    UpdateFat(weight());
}

void EnemyEntity::Init(const BattlePlayerData* /*playerData*/, const MBattleDataConfig* /*dataConfig*/) {
    // Comes first because the hit points and the weight are both taken from maxHp, which this may
    // replace.
    CheckTemplateValues();
    InitBuffDispacher();
    m_Hp = maxHp;
    m_StartTime = vr::Time::time();
    if (!HasParts()) {
        // An inert enemy has its hit points and start time but no action machine from here;
        // OnTriggerPlayer checks the flag before it signals one.
        m_Inert = true;
        return;
    }
    using T = MActionStateType;
    auto fsm = std::make_unique<PlayerActionFSM>(vr::Handle<BattleController>(battleController()),
                                                 vr::Handle<RoleEntity>(this));
    auto* idle = fsm->CreateState<ActionStateEnemyIdle>();
    auto* run = fsm->CreateState<ActionStateRun>();
    auto* byHit = fsm->CreateState<ActionStateByHit>();
    auto* die = fsm->CreateState<ActionStateEnemyDie>();
    auto* attack = fsm->CreateState<ActionStateEnemyAttack>();
    // One transition object is shared by idle and run, so an attack can start from either state.
    auto toAttack = std::make_shared<SignTransition>(T::attack, attack);
    AnyState* any = fsm->anyState();
    any->AddTransition(std::make_shared<Any2ByHitTransition>(byHit));
    any->AddTransition(std::make_shared<Any2DieTransition>(die));
    idle->AddTransition(toAttack);
    idle->AddTransition(std::make_shared<Idle2RunTransition>(run));
    run->AddTransition(std::make_shared<SignTransition>(T::byHit, byHit));
    run->AddTransition(toAttack);
    run->AddTransition(std::make_shared<Run2IdleTransition>(idle));
    byHit->AddTransition(std::make_shared<ProgressActionTransition>(byHit, idle));
    die->AddTransition(std::make_shared<Die2IdleTransition>(die, idle));
    attack->AddTransition(std::make_shared<ProgressActionTransition>(attack, idle));
    fsm->SetDefaultState(idle);
    SetActionFSM(std::move(fsm));
    // Repeats the look given in awake, since CheckTemplateValues may have changed maxHp since
    // then.
    UpdateFat(weight());
}

void EnemyEntity::CheckTemplateValues() {
    const std::string owner = gameObject()->name();
    // A maxHp of 0 or less becomes 100, which is also the weight at which UpdateFat leaves the
    // scale at 1.
    if (maxHp < 1) {
        vr::Log::warning(StringFormat::Format("{0}: maxHp {1} is below 1, using {2}", owner, maxHp, defaultWeight));
        maxHp = static_cast<int>(defaultWeight);
    }
    // The last argument is the fallback and repeats the member's initial value in the header; keep
    // the two in step.
    moveHorSpeed = TrackContact::Checked(owner.c_str(), "moveHorSpeed", moveHorSpeed, 2);
    fatAffectScale = TrackContact::Checked(owner.c_str(), "fatAffectScale", fatAffectScale, 1);
    fatAffectColSize = TrackContact::Checked(owner.c_str(), "fatAffectColSize", fatAffectColSize, 1);
}

// Without its trigger (a box, or a capsule) nothing can meet the enemy. A body (for the fall)
// and a model (to be seen) it can do without.
bool EnemyEntity::HasParts() {
    if (gameObject()->getComponentDerived<vr::Collider>()) return true;
    GameDebug::LogError(
        StringFormat::Format("{0} \"{1}\" has no collider; it stays inert", type().name, gameObject()->name()));
    return false;
}

void EnemyEntity::RegisterBuffProcessor(MultiStateRouting<BattleBuff>& dispacher) {
    dispacher.AddProcessor<BattleBuffDamage>(std::make_unique<BattleDamageProcessor>(this));
}

// Works on the difference from the default weight. With both factors at 1, weight 150 gives w =
// 50: blend shapes 50 and -50, scale 1.5 and 0.5 more depth. Weight 250 gives w = 150: the first
// shape stops at 100, the second takes the remaining 50, and the scale is 2.5.
void EnemyEntity::UpdateFat(float weight) {
    const float w = weight - defaultWeight;
    if (vr::SkinnedMeshRenderer* mesh = skinnedMesh.get()) {
        mesh->setBlendShapeWeight(0, std::min(w, 100.f));
        mesh->setBlendShapeWeight(1, w - 100);
    }
    // The floor keeps the scale positive: weight 40 with a factor of 2 would give -0.2 and becomes
    // 0.01.
    const float scale = std::max(w * 0.01f * fatAffectScale + 1, 0.01f);
    transform().setLocalScale(vr::Vector3(scale));
    if (vr::BoxCollider* box = boxCollider()) {
        // Starts from the recorded size, not the current one, so repeated calls do not add up.
        vr::Vector3 size = m_ColOriginalSize;
        size.z = std::max(size.z + w * 0.01f * fatAffectColSize, 0.01f);
        box->setSize(size);
    }
}

// A box of 1 x 2 x 3 becomes 1 x 2 x 1, centred on z 0. A later UpdateFat would set the depth from
// the original size again but leave the centre where this put it.
void EnemyEntity::FitBoxToBody() {
    vr::BoxCollider* box = boxCollider();
    if (!box) return;
    const vr::Vector3 size = box->size();
    box->setSize({size.x, size.y, size.x});
    box->setCenter({box->center().x, box->center().y, 0});
}

void EnemyEntity::onTriggerEnter(vr::Collider& other) { OnTriggerPlayer(other); }

void EnemyEntity::OnTriggerPlayer(vr::Collider& col) {
    if (m_Inert || !isCanAttack || dead()) return;
    PlayerEntity* player = TrackContact::PlayerOf(col);
    // The enemy's position is taken in the space of the touched collider, so z is the distance
    // ahead of it whichever way that collider faces. Exactly 0.2 is not enough.
    if (!player || col.transform().inverseTransformPoint(transform().position()).z <= kAttackFront) return;
    // The player may have passed the enemy over (it was engaged elsewhere); the blow still
    // needs someone to land on, and a walker stops for it.
    if (!curTargetPlayer()) setCurTargetPlayer(player);
    // Raised after the target is set, so the attack has one when the sign is handled.
    InputActionSign(MActionStateType::attack);
}

void EnemyEntity::start() {
    RoleEntity::start();
    // Both distances are passed as positive numbers, 28 ahead and 5 behind, hence the minus on
    // showBehind.
    JoinTrack(*this, showAhead, -showBehind);
}

void EnemyEntity::OnPlayerNear(bool near) {
    // Returns before RestParts, so the player moving off cannot put a beaten enemy to rest in the
    // middle of its fall.
    if (dead()) return;
    if (ZRoleCtrl* model = rc()) model->gameObject()->setActive(near);
    RestParts(!near);
}

void EnemyEntity::update() {
    if (!resting()) RoleEntity::update();
}

void EnemyEntity::fixedUpdate() {
    if (!resting()) RoleEntity::fixedUpdate();
}

void EnemyEntity::lateUpdate() {
    if (!resting()) RoleEntity::lateUpdate();
}

PlayerEntity* EnemyEntity::curTargetPlayer() const { return m_CurTargetPlayer.get(); }
void EnemyEntity::setCurTargetPlayer(PlayerEntity* player) { m_CurTargetPlayer = player; }

MBattleController* EnemyEntity::mBattleController() const {
    // The handle is kept after the first successful search; while it is empty, each call searches
    // the parents again, so the result can be null.
    if (!m_BattleContorller) m_BattleContorller = gameObject()->getComponentInParent<MBattleController>();
    return m_BattleContorller.get();
}

vr::BoxCollider* EnemyEntity::boxCollider() const {
    if (!m_BoxCollider) m_BoxCollider = gameObject()->getComponent<vr::BoxCollider>();
    return m_BoxCollider.get();
}
