#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/BattleBuffList.h"
#include "game/battle/CapsuleColliderEntity.h"
#include "game/battle/MultiStateRouting.h"
#include "game/battle/PlayerActionFSM.h"

class ActionState;
class BattleBuff;
class BattleBuffDamage;
class RagdollCtrl;
class ZRoleCtrl;
namespace vr {
class Animator;
class Rigidbody;
} // namespace vr

// The base of every character: a model by role id and skin, a capsule and a body that
// carries its horizontal movement, an action machine, buffs, hit points and an optional
// ragdoll. Every frame it steps machine and buffs and keeps inside the play area; every
// physics step its body takes the requested horizontal velocity; after every frame its buffs
// are shown.
class RoleEntity : public CapsuleColliderEntity {
    VR_ABSTRACT_COMPONENT(RoleEntity, CapsuleColliderEntity)
public:
    static constexpr float roleDefaultSpeed = 3.0f;
    static constexpr float c_rotateSpeed = 10.0f;
    static constexpr float c_checkArrivedDistance = 0.1f;

    RoleEntity() = default;
    RoleEntity(const RoleEntity& other);
    ~RoleEntity() override;
    static void Describe(vr::TypeBuilder<RoleEntity>& t);

    // Model, capsule and body; a second call (a pooled entity, a template that has them)
    // reuses capsule and body.
    virtual void Init(int roleId, int skinIndex, float colRadius, float colHeight, float rigidBodyMass,
                      bool useGravity);
    virtual void StopMove();
    virtual void Revive(vr::Vector3 pos);
    virtual void ReceiveDamage(RoleEntity* attacker, int damage);
    void ReceiveDamage(int damage) { ReceiveDamage(nullptr, damage); }
    // Hit points fall by the damage, kept within 0..maxHp (a negative damage heals).
    virtual void ReceiveDamage(BattleBuffDamage& lifeTimeDamage);
    void ReceiveDeadlyDamage(RoleEntity* attacker) { ReceiveDamage(attacker, m_Hp); }
    // Keeps the entity's world position inside the battle's play area.
    virtual void ClampPos();
    // Heads along `vec` (turning smoothly) at `moveSpeed`; a zero vector stands still.
    virtual void Move(vr::Vector3 vec, float moveSpeed);
    virtual ZRoleCtrl* rc() const;
    virtual void RegisterBuffProcessor(MultiStateRouting<BattleBuff>& /*dispacher*/) {}
    virtual void ViewUpdate();

    void SetMoveVec(vr::Vector3 moveVec) { m_CtrlMoveVec = moveVec; }
    void AddBuff(std::shared_ptr<BattleBuff> buff);
    void InputActionSign(int sign);
    static float DirToRotateAngle(vr::Vector2 dir);
    bool ArrivedAt(vr::Vector3 pos, float distance) const;
    // On the ground plane.
    float GetDistance(vr::Vector3 pos) const;
    void FocusTo(vr::Vector3 pos, bool lerp);
    void ShowNormalGo();
    void ShowDieGo();

    int64_t playerId() const { return m_PlayerId; }
    void setPlayerId(int64_t id) { m_PlayerId = id; }
    int roleId() const { return m_RoleId; }
    int skinIndex() const { return m_SkinIndex; }
    virtual float speed() const { return m_Speed; }
    virtual void setSpeed(float speed) { m_Speed = speed; }
    PlayerActionFSM* playerActionFSM() const { return m_ActionFSMSystem.get(); }
    ActionState* curAction() const;
    const BattleBuffList& buffs() const { return m_Buffs; }
    MultiStateRouting<BattleBuff>* buffDispacher() const { return m_BuffDispacher.get(); }
    int hp() const { return m_Hp; }
    virtual bool dead() const { return m_Hp <= 0; }
    // Nothing has moved the entity (or anything above it) since the changed flag was cleared.
    virtual bool inStay() const;
    vr::Vector3 realMoveVec() const { return m_RealMoveVec; }
    vr::Vector3 ctrlMoveVec() const { return m_CtrlMoveVec; }
    vr::Vector3 moveVec() const { return m_MoveVec; }
    float curMoveSpeed() const { return m_CurMoveSpeed; }
    vr::Vector3 roleOrientation() const;
    vr::Rigidbody* rigidbody() const;
    vr::Animator* animator() const;
    RagdollCtrl* ragdollCtrl() const;
    // "[playerId:{0}  {1}]"
    std::string ToString() const;

    int maxHp = 100;
    bool hasMoved = false;

protected:
    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

    virtual void InitView(int roleId, int skinIndex, float rigidBodyMass, float height, bool useGravity);
    // Loads the role template of `roleId` under the entity as its model; role id 0 keeps the
    // model the entity has.
    virtual void InitModel(int roleId, int skinIndex);
    // Makes the buff router and registers the processors, once: characters initialised from
    // their templates (without Init) call it themselves.
    void InitBuffDispacher();
    // The game's controller builds its machine after Init.
    void SetActionFSM(std::unique_ptr<PlayerActionFSM> fsm) { m_ActionFSMSystem = std::move(fsm); }
    // For characters whose own Move drives something other than the body.
    void SetMoveState(vr::Vector3 moveVec, float moveSpeed) {
        m_MoveVec = moveVec;
        m_CurMoveSpeed = moveSpeed;
    }

    int m_Hp = 0;
    float m_Speed = roleDefaultSpeed;
    int64_t m_PlayerId = 0;

private:
    void MeasureMove();
    void TurnTowards(float yaw, bool lerp);

    int m_RoleId = 0;
    int m_SkinIndex = 0;
    std::unique_ptr<PlayerActionFSM> m_ActionFSMSystem;
    BattleBuffList m_Buffs;
    vr::Vector3 m_RealMoveVec{0.f};
    vr::Vector3 m_CtrlMoveVec{0.f};
    float m_CurMoveSpeed = 0;
    vr::Vector3 m_PrePos{0.f};
    vr::Vector3 m_MoveVec{0.f};
    vr::Handle<ZRoleCtrl> m_rc;
    vr::Handle<vr::Rigidbody> m_Rigidbody;
    vr::Handle<vr::Animator> m_Animator;
    std::unique_ptr<MultiStateRouting<BattleBuff>> m_BuffDispacher;
    vr::Handle<RagdollCtrl> m_RagdollCtrl;
};
