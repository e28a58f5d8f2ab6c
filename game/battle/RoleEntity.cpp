/*
 * Drives a character through its model, physics body, action machine, buffs and hit points. Init
 * builds the capsule first, then the model, body and buff router. In each frame the machine steps
 * before the buffs, the position is clamped after both, and the buffs are shown in the late
 * update. Move only records a velocity, which the next physics step hands to the body, while
 * damage lowers the hit points at once and also leaves a buff for the router.
 */
#include "game/battle/RoleEntity.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/ActionState.h"
#include "game/battle/BattleBuffDamage.h"
#include "game/battle/BattleController.h"
#include "game/battle/RagdollCtrl.h"
#include "game/res/ResourceManager.h"
#include "game/role/RoleMath.h"
#include "game/role/ZRoleCtrl.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(RoleEntity);

// Copies the template's settings only. Hit points, animator and body are filled in by awake, while
// the machine, buffs and router start empty and belong to one entity alone.
RoleEntity::RoleEntity(const RoleEntity& other)
    : CapsuleColliderEntity(other), maxHp(other.maxHp), m_Speed(other.m_Speed), m_rc(other.m_rc),
      m_RagdollCtrl(other.m_RagdollCtrl) {}

RoleEntity::~RoleEntity() = default;

void RoleEntity::Describe(vr::TypeBuilder<RoleEntity>& t) {
    t.field("maxHp", &RoleEntity::maxHp)
        .field("m_rc", &RoleEntity::m_rc)
        .field("m_RagdollCtrl", &RoleEntity::m_RagdollCtrl);
}

void RoleEntity::awake() {
    m_Animator = gameObject()->getComponentInChildren<vr::Animator>();
    m_Rigidbody = gameObject()->getComponentInChildren<vr::Rigidbody>();
    // References set in the template win over a search, and ShowNormalGo needs the ragdoll found
    // here.
    if (!m_rc) m_rc = gameObject()->getComponentInChildren<ZRoleCtrl>();
    if (!m_RagdollCtrl) m_RagdollCtrl = gameObject()->getComponent<RagdollCtrl>();
    ShowNormalGo();
    m_Hp = maxHp;
}

void RoleEntity::Init(int roleId, int skinIndex, float colRadius, float colHeight, float rigidBodyMass,
                      bool useGravity) {
    m_RoleId = roleId;
    m_SkinIndex = skinIndex;
    InitCol(colRadius, colHeight);
    InitView(roleId, skinIndex, rigidBodyMass, colHeight, useGravity);
}

void RoleEntity::InitView(int roleId, int skinIndex, float rigidBodyMass, float height, bool useGravity) {
    InitModel(roleId, skinIndex);
    auto* body = gameObject()->getComponent<vr::Rigidbody>();
    if (!body) body = gameObject()->addComponent<vr::Rigidbody>();
    body->setUseGravity(useGravity);
    body->setMass(rigidBodyMass);
    // Added to the constraints already set. With rotation frozen, collisions cannot tip the
    // character, and its facing is left to TurnTowards.
    body->setConstraints(body->constraints() | vr::RigidbodyConstraints::FreezeRotation);
    // Half the height below the origin: a height of 2 puts the centre of mass at y = -1.
    body->setCenterOfMass({0, -height / 2, 0});
    m_Rigidbody = body;
    // Runs the virtual RegisterBuffProcessor, which would not reach a derived class's override
    // from a constructor.
    InitBuffDispacher();
}

// One router for the entity's life: a fresh one on a second Init would enter the buffs still
// shown (and show a live hit's number again).
void RoleEntity::InitBuffDispacher() {
    if (m_BuffDispacher) return;
    m_BuffDispacher = std::make_unique<MultiStateRouting<BattleBuff>>();
    RegisterBuffProcessor(*m_BuffDispacher);
}

void RoleEntity::InitModel(int roleId, int skinIndex) {
    if (roleId == 0) return;
    // The old model goes before the new template is loaded, so a role id without a template leaves
    // the entity with no model.
    if (ZRoleCtrl* old = m_rc.get()) old->gameObject()->destroy();
    auto prefab = ResourceManager::LoadRolePrefab(roleId);
    if (!prefab) {
        GameDebug::LogError("Role " + std::to_string(roleId) + " has no template: " + ToString() + " shows no model");
        return;
    }
    vr::SceneObject* model = prefab->instantiate(&transform());
    ZRoleCtrl* rc = model->getComponentInChildren<ZRoleCtrl>(true);
    m_rc = rc;
    m_Animator = model->getComponentInChildren<vr::Animator>(true);
    // A model brings its own ragdoll unless the entity carries one.
    if (!gameObject()->getComponent<RagdollCtrl>()) m_RagdollCtrl = model->getComponentInChildren<RagdollCtrl>(true);
    if (rc) rc->InitSkin(skinIndex);
}

void RoleEntity::update() {
    if (m_ActionFSMSystem) m_ActionFSMSystem->Update(vr::Time::deltaTime());
    m_Buffs.Step();
    // Comes after the machine and the buffs, so any position they set this frame is corrected
    // before it is measured.
    ClampPos();
    // Measured on every fifth frame, so m_RealMoveVec is the distance covered over five frames,
    // not a speed or a single frame's step.
    if (vr::Time::frameCount() % 5 == 0) MeasureMove();
}

void RoleEntity::MeasureMove() {
    const vr::Vector3 pos = transform().position();
    const vr::Vector3 d = pos - m_PrePos;
    // The limit applies to the squared length: movements shorter than about 0.0000003 units count
    // as standing still.
    m_RealMoveVec = glm::dot(d, d) > 1e-13f ? d : vr::Vector3(0.f);
    m_PrePos = pos;
}

void RoleEntity::fixedUpdate() {
    vr::Rigidbody* body = m_Rigidbody.get();
    if (!body) return;
    // The body's own vertical velocity is kept, so gravity and falls go on while x and z follow
    // the requested movement.
    body->setVelocity({m_MoveVec.x, body->velocity().y, m_MoveVec.z});
}

void RoleEntity::lateUpdate() { ViewUpdate(); }

void RoleEntity::ViewUpdate() {
    // Runs in the late update, so buffs added during this frame's updates are already in the list.
    if (m_BuffDispacher) m_BuffDispacher->Process(m_Buffs.items());
}

void RoleEntity::ClampPos() {
    BattleController* controller = battleController();
    if (!controller) return;
    const vr::Vector3 pos = transform().position();
    const vr::Vector3 clamped = controller->ClampPos(pos, 0);
    // Only a real correction writes: a write would flag the node as moved.
    if (clamped != pos) transform().setPosition(clamped);
}

void RoleEntity::Move(vr::Vector3 vec, float moveSpeed) {
    const float length = glm::length(vec);
    // The length includes y, so a sloping vector moves more slowly over the ground: (3, 4, 0) at
    // speed 5 gives (3, 4, 0), of which the body takes only x = 3. A zero vector is kept as zero
    // to avoid dividing by it.
    const vr::Vector3 n = length > 0 ? vec / length : vr::Vector3(0.f);
    const vr::Vector2 d(n.x, n.z);
    if (d != vr::Vector2(0.f)) TurnTowards(DirToRotateAngle(d), true);
    m_CurMoveSpeed = moveSpeed;
    m_MoveVec = n * moveSpeed;
}

void RoleEntity::FocusTo(vr::Vector3 pos, bool lerp) {
    const vr::Vector3 d = pos - transform().position();
    const vr::Vector2 flat(d.x, d.z);
    // A point straight above, below or at the entity gives no direction, so the facing stays as it
    // is.
    if (flat != vr::Vector2(0.f)) TurnTowards(DirToRotateAngle(flat), lerp);
}

void RoleEntity::TurnTowards(float yaw, bool lerp) {
    const vr::Quaternion target = glm::angleAxis(glm::radians(yaw), vr::Vector3(0, 1, 0));
    if (!lerp) return transform().setLocalRotation(target);
    // The share of the remaining turn made in this call: a 0.02 s frame gives 0.2, and frames of
    // 0.1 s or more finish the turn at once.
    const float t = std::clamp(vr::Time::deltaTime() * c_rotateSpeed, 0.f, 1.f);
    vr::Quaternion from = transform().localRotation();
    if (glm::dot(from, target) < 0) from = -from; // the short way round
    transform().setLocalRotation(glm::normalize(glm::mix(from, target, t)));
}

float RoleEntity::DirToRotateAngle(vr::Vector2 dir) { return RoleMath::DirToRotateAngle(dir); }

void RoleEntity::StopMove() {
    GameDebug::Log(gameObject()->name() + " stop move");
    // The body stops horizontally at the next physics step; m_CurMoveSpeed keeps its last value.
    m_MoveVec = m_CtrlMoveVec = vr::Vector3(0.f);
}

// Restores only the capsule and the hit points. The position is not applied, and a ragdoll stays
// until ShowNormalGo is called.
void RoleEntity::Revive(vr::Vector3 /*pos*/) {
    if (vr::CapsuleCollider* capsule = capsuleCollider()) capsule->setEnabled(true);
    m_Hp = maxHp;
}

void RoleEntity::ReceiveDamage(RoleEntity* attacker, int damage) {
    auto buff = std::make_shared<BattleBuffDamage>(battleController(), this, BattleBuffDamage::damageLifeTime, attacker,
                                                   this, damage, transform().position());
    AddBuff(buff);
    // The overload taking the buff is what changes the hit points; adding the buff only puts it in
    // the list. Overriding that overload therefore also affects plain damage.
    ReceiveDamage(*buff);
}

void RoleEntity::ReceiveDamage(BattleBuffDamage& lifeTimeDamage) {
    // Computed in a wider type so extreme damage cannot overflow. With 30 of 100 points, damage 45
    // gives -15, stored as 0, and damage -90 gives 120, stored as 100.
    const long long hp = static_cast<long long>(m_Hp) - lifeTimeDamage.damage;
    // The upper bound is held at 0 or more because std::clamp needs its bounds in order.
    m_Hp = static_cast<int>(std::clamp<long long>(hp, 0, std::max(maxHp, 0)));
}

void RoleEntity::AddBuff(std::shared_ptr<BattleBuff> buff) { m_Buffs.Add(std::move(buff)); }

void RoleEntity::InputActionSign(int sign) {
    if (m_ActionFSMSystem) m_ActionFSMSystem->InputSign(sign);
}

// Strictly less: a point at exactly the given distance has not been reached, and a distance of 0
// is never met.
bool RoleEntity::ArrivedAt(vr::Vector3 pos, float distance) const { return GetDistance(pos) < distance; }

float RoleEntity::GetDistance(vr::Vector3 pos) const {
    const vr::Vector3 at = transform().position();
    return glm::length(vr::Vector2(pos.x - at.x, pos.z - at.z));
}

void RoleEntity::ShowNormalGo() {
    if (RagdollCtrl* ragdoll = m_RagdollCtrl.get()) ragdoll->ShowNormal();
}

void RoleEntity::ShowDieGo() {
    if (RagdollCtrl* ragdoll = m_RagdollCtrl.get()) ragdoll->ShowRagdoll();
}

ZRoleCtrl* RoleEntity::rc() const { return m_rc.get(); }
vr::Rigidbody* RoleEntity::rigidbody() const { return m_Rigidbody.get(); }
vr::Animator* RoleEntity::animator() const { return m_Animator.get(); }
RagdollCtrl* RoleEntity::ragdollCtrl() const { return m_RagdollCtrl.get(); }

ActionState* RoleEntity::curAction() const {
    // Null without a machine, and also when the current state is not an ActionState.
    return m_ActionFSMSystem ? dynamic_cast<ActionState*>(m_ActionFSMSystem->curState()) : nullptr;
}

bool RoleEntity::inStay() const { return !transform().hasChanged(); }

vr::Vector3 RoleEntity::roleOrientation() const { return transform().forward(); }

std::string RoleEntity::ToString() const {
    return "[playerId:" + std::to_string(m_PlayerId) + "  " + (gameObject() ? gameObject()->name() : "") + "]";
}
