#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/role/ActionType.h"

namespace vr {
class SceneObject;
class Transform;
} // namespace vr

// The one front through which game logic drives a character's animator: named actions,
// controller parameters, playback speed, scrubbing and facing. Every call is a no-op while
// the role has no animator.
class ZRoleAnim : public vr::Component {
    VR_COMPONENT(ZRoleAnim, vr::Component)
public:
    static constexpr const char* State_Name = "State";
    static constexpr const char* Anim_RunSpeed = "RunSpeed";
    static constexpr const char* CatchBySkill_Type = "ByHitSkill";
    static constexpr const char* Trigger_Hurt = "Hurt";
    static constexpr const char* Trigger_LightAttack = "LightAttack";
    static constexpr const char* Trigger_Leisure = "Leisure";
    static constexpr const char* Trigger_Jump = "Jump";

    ZRoleAnim() = default;
    // A copy keeps the settings; the animator is looked up again in the copy's own tree.
    ZRoleAnim(const ZRoleAnim& other);
    static void Describe(vr::TypeBuilder<ZRoleAnim>& t);

    // The animator driven: the one handed over by the last skin change, else the first on
    // this object or below (looked up again whenever it is missing).
    vr::Animator* animator();
    void setAnimator(vr::Animator* animator);

    // Actions: "State" values, triggers, or the state of the member's name on layer 0.
    void PlayAnim(ActionType state);
    void PlayAnim(ActionType state, float progress);
    void PlayAnim(int state, float progress);
    void PlayAnim(std::string_view state, float progress);
    void PlayAnim(std::string_view anim);
    void PlayAnim(std::string_view anim, int layer, float time);
    void PlayAnim(std::string_view anim, int layer, float time, int playbackMode);

    void AnimatorPlay(std::string_view anim);
    void AnimatorPlay(std::string_view anim, int layer, float normalizeTime);
    void AnimatorPlay(int animhash);
    void AnimatorPlay(int animhash, int layer, float normalizeTime);
    void AnimatorCrossFade(std::string_view anim, float normalizeTransit);

    void SetAnimatorTrigger(std::string_view name);
    void ResetAnimatorTrigger(std::string_view name);
    void SetAnimatorBool(std::string_view name, bool value);
    void SetAnimatorInteger(std::string_view name, int value);
    // Only when the controller has a parameter of exactly that name; silent otherwise.
    void SetAnimatorFloat(std::string_view name, float value);
    void SetFloat(std::string_view name, float value) { SetAnimatorFloat(name, value); }

    void Move(float velocity);
    void Move(vr::Vector2 dir);
    void Idle();

    float speed();
    void setSpeed(float speed);
    void SetAnimatorSpeed(float speed) { setSpeed(speed); }
    void Pause() { setSpeed(0); }
    void Resume() { setSpeed(1); }
    // Freezes the animator and shows layer 0's current state at `normalizeTime`.
    void PlayerSliderValue(float normalizeTime);
    void ResetAllTrigger() {}

    ActionType curState() const { return m_PreState; }
    void setCurState(ActionType state);
    ActionType lastActionType() const { return _mActionType; }

    static ActionType StringToMotionType(std::string_view value);
    static float AnimatorSpeedToMoveSpeed(float animatorSpeed) { return animatorSpeed * 2.6f; }
    static float DirToRotateAngle(vr::Vector2 dir);

    // Turns the model to face `targetPos` on the ground plane; its new Euler angles, or zero
    // when the target is (nearly) straight above or below.
    vr::Vector3 FocusTo(vr::Vector3 targetPos);
    static vr::Vector3 FocusTo(vr::SceneObject* model, vr::Vector3 targetPos);
    void AttachToTransform(vr::Transform* parent, vr::Vector3 localPosition, vr::Vector3 localRotation);
    // The model of the ZRoleCtrl on this object or its nearest ancestor.
    vr::SceneObject* Model() const;

    bool LocalMove() const { return m_LocalMove; }
    void setLocalMove(bool on) { m_LocalMove = on; }

    std::function<void(const std::string&)> onAnimChangeExit;

    float defaultRunSpeed = 1;
    ActionType defaultShowAnim = ActionType::HeavyAttack;
    float AnimSpeedMax = 1.5f;
    int AnimState_Idle = 1;
    int AnimState_Run = 2;
    int AnimState_Die = 14;
    int AnimState_Defense = 18;
    int AnimState_HitBySkill01 = 19;
    int AnimState_Angry = 26;
    int AnimState_Sad = 27;
    int AnimState_Wound = 28;
    int AnimState_Win = 16;

private:
    // The animator when it has a controller; reports a missing controller once.
    vr::Animator* driven();
    // Plays a state of layer 0 when the controller has it; a missing one is reported once.
    void playState(std::string_view state, int layer, float normalizedTime);
    void SetState(int value);

    vr::Handle<vr::Animator> m_Animator;
    ActionType m_PreState = ActionType::Idle;
    ActionType _mActionType = ActionType::None;
    bool m_LocalMove = false;
    bool m_ReportedNoController = false;
    std::set<std::string, std::less<>> m_ReportedMissing;
};
