/*
 * Turns requests from game logic into calls on a character's animator. Named actions become a
 * value of the "State" parameter, a trigger, or a state played directly through playState. Calls
 * that need a controller go through driven, which gives nothing when the animator or its
 * controller is missing, so they then do nothing. Speed needs only the animator and goes through
 * animator instead. Facing and attaching work on transforms, with the model supplied by the
 * ZRoleCtrl above this object.
 */
#include "game/role/ZRoleAnim.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/role/RoleMath.h"
#include "game/role/ZRoleCtrl.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(ZRoleAnim);

// The exit callback, the current and last action and the records of what was already reported are
// not taken over; they start at their defaults in the copy.
ZRoleAnim::ZRoleAnim(const ZRoleAnim& other)
    : Component(other),
      defaultRunSpeed(other.defaultRunSpeed),
      defaultShowAnim(other.defaultShowAnim),
      AnimSpeedMax(other.AnimSpeedMax),
      AnimState_Idle(other.AnimState_Idle),
      AnimState_Run(other.AnimState_Run),
      AnimState_Die(other.AnimState_Die),
      AnimState_Defense(other.AnimState_Defense),
      AnimState_HitBySkill01(other.AnimState_HitBySkill01),
      AnimState_Angry(other.AnimState_Angry),
      AnimState_Sad(other.AnimState_Sad),
      AnimState_Wound(other.AnimState_Wound),
      AnimState_Win(other.AnimState_Win),
      m_Animator(other.m_Animator),
      m_LocalMove(other.m_LocalMove) {}

void ZRoleAnim::Describe(vr::TypeBuilder<ZRoleAnim>& t) {
    t.field("m_Animator", &ZRoleAnim::m_Animator);
    t.field("defaultRunSpeed", &ZRoleAnim::defaultRunSpeed);
    t.field("defaultShowAnim", &ZRoleAnim::defaultShowAnim);
    t.field("AnimSpeedMax", &ZRoleAnim::AnimSpeedMax);
    t.field("AnimState_Idle", &ZRoleAnim::AnimState_Idle);
    t.field("AnimState_Run", &ZRoleAnim::AnimState_Run);
    t.field("AnimState_Die", &ZRoleAnim::AnimState_Die);
    t.field("AnimState_Defense", &ZRoleAnim::AnimState_Defense);
    t.field("AnimState_HitBySkill01", &ZRoleAnim::AnimState_HitBySkill01);
    t.field("AnimState_Angry", &ZRoleAnim::AnimState_Angry);
    t.field("AnimState_Sad", &ZRoleAnim::AnimState_Sad);
    t.field("AnimState_Wound", &ZRoleAnim::AnimState_Wound);
    t.field("AnimState_Win", &ZRoleAnim::AnimState_Win);
    t.field("LocalMove", &ZRoleAnim::m_LocalMove);
}

vr::Animator* ZRoleAnim::animator() {
    // The lookup runs only while the handle is empty, and its result is kept for later calls.
    // Without a game object there is no tree to search, and the result is null.
    if (!m_Animator && gameObject()) m_Animator = gameObject()->getComponentInChildren<vr::Animator>(true);
    return m_Animator.get();
}

// Passing null is allowed: the next call to animator then searches the tree again. Clearing the
// flag lets a new animator without a controller be reported once more.
void ZRoleAnim::setAnimator(vr::Animator* animator) {
    m_Animator = animator;
    m_ReportedNoController = false;
}

vr::Animator* ZRoleAnim::driven() {
    vr::Animator* a = animator();
    if (!a) return nullptr;
    if (!a->controller()) {
        // The flag keeps calls made every frame from flooding the log. It is cleared only by
        // setAnimator, but a controller added later is picked up at once, since the check above
        // runs on each call.
        if (!m_ReportedNoController)
            GameDebug::LogError("ZRoleAnim on \"" + gameObject()->name() + "\": the animator has no controller");
        m_ReportedNoController = true;
        return nullptr;
    }
    return a;
}

void ZRoleAnim::playState(std::string_view state, int layer, float normalizedTime) {
    if (state.empty()) return;
    vr::Animator* a = driven();
    if (!a) return;
    const auto& layers = a->controller()->layers;
    // The layer is tested before it is used as an index, so a negative or too large layer counts
    // as a missing state. States are matched by the hash of their name.
    const bool known = layer >= 0 && layer < static_cast<int>(layers.size()) &&
                       layers[layer].findState(vr::animatorHash(state)) >= 0;
    if (!known) {
        // Each missing state is reported once; the role keeps what it plays.
        if (m_ReportedMissing.emplace(state).second)
            vr::Log::warning("ZRoleAnim on \"" + gameObject()->name() + "\": no state \"" + std::string(state) +
                             "\" on layer " + std::to_string(layer));
        return;
    }
    a->play(state, layer, normalizedTime);
}

void ZRoleAnim::SetState(int value) { SetAnimatorInteger(State_Name, value); }

void ZRoleAnim::PlayAnim(ActionType state) {
    // Recorded before anything is played, so lastActionType gives the action last asked for, even
    // if no animator could play it.
    _mActionType = state;
    switch (state) {
    // These actions only set the "State" integer, with numbers that can be set per role: by
    // default Idle sends 1, Run 2 and Die 14.
    case ActionType::Idle: return SetState(AnimState_Idle);
    case ActionType::Run: return SetState(AnimState_Run);
    case ActionType::Die: return SetState(AnimState_Die);
    case ActionType::Win: return SetState(AnimState_Win);
    case ActionType::Defense: return SetState(AnimState_Defense);
    case ActionType::HitBySkill01: return SetState(AnimState_HitBySkill01);
    case ActionType::Sad: return SetState(AnimState_Sad);
    case ActionType::Wound: return SetState(AnimState_Wound);
    // These are sent as triggers named after the action, not as a lasting "State" value.
    case ActionType::LightAttack:
    case ActionType::Jump:
    case ActionType::Hurt:
    case ActionType::Leisure: return SetAnimatorTrigger(ActionTypeName(state));
    // Any other action needs a state of the same name on layer 0 and starts from its beginning.
    default: return playState(ActionTypeName(state), 0, 0.f);
    }
}

// Starting partway through needs a direct play, so "State" and the triggers are bypassed: here
// even Idle and Run must exist as states of that name on layer 0.
void ZRoleAnim::PlayAnim(ActionType state, float progress) {
    _mActionType = state;
    playState(ActionTypeName(state), 0, progress);
}

// The number is an ActionType value, not a state hash; hashes go to AnimatorPlay.
void ZRoleAnim::PlayAnim(int state, float progress) { PlayAnim(static_cast<ActionType>(state), progress); }

void ZRoleAnim::PlayAnim(std::string_view state, float progress) { playState(state, 0, progress); }

void ZRoleAnim::PlayAnim(std::string_view anim) { playState(anim, 0, 0.f); }

void ZRoleAnim::PlayAnim(std::string_view anim, int layer, float time) { playState(anim, layer, time); }

void ZRoleAnim::PlayAnim(std::string_view anim, int layer, float time, int /*playbackMode*/) {
    playState(anim, layer, time);
}

void ZRoleAnim::AnimatorPlay(std::string_view anim) { playState(anim, 0, 0.f); }

void ZRoleAnim::AnimatorPlay(std::string_view anim, int layer, float normalizeTime) {
    playState(anim, layer, normalizeTime);
}

void ZRoleAnim::AnimatorPlay(int animhash) { AnimatorPlay(animhash, 0, 0.f); }

void ZRoleAnim::AnimatorPlay(int animhash, int layer, float normalizeTime) {
    // A hash goes straight to the animator, without the lookup and the missing-state warning that
    // playState gives for names.
    if (vr::Animator* a = driven()) a->play(animhash, layer, normalizeTime);
}

void ZRoleAnim::AnimatorCrossFade(std::string_view anim, float normalizeTransit) {
    if (vr::Animator* a = driven()) a->crossFade(anim, normalizeTransit);
}

void ZRoleAnim::SetAnimatorTrigger(std::string_view name) {
    if (vr::Animator* a = driven()) a->setTrigger(name);
}

void ZRoleAnim::ResetAnimatorTrigger(std::string_view name) {
    if (vr::Animator* a = driven()) a->resetTrigger(name);
}

void ZRoleAnim::SetAnimatorBool(std::string_view name, bool value) {
    if (vr::Animator* a = driven()) a->setBool(name, value);
}

void ZRoleAnim::SetAnimatorInteger(std::string_view name, int value) {
    if (vr::Animator* a = driven()) a->setInteger(name, value);
}

void ZRoleAnim::SetAnimatorFloat(std::string_view name, float value) {
    // Callers set parameters some controllers lack (health on an enemy); that is not a fault.
    if (vr::Animator* a = driven(); a && a->hasParameter(name)) a->setFloat(name, value);
}

// Velocity only chooses between running and idling: 0.5 and 3 both send AnimState_Run, while 0 or
// less sends AnimState_Idle. The playback speed is left alone, and so is lastActionType.
void ZRoleAnim::Move(float velocity) {
    if (velocity <= 0) return Idle();
    SetState(AnimState_Run);
}

// The direction counts only by its length, so (-1, 0) runs just as (1, 0) does, and only a zero
// vector idles.
void ZRoleAnim::Move(vr::Vector2 dir) { Move(glm::length(dir)); }

void ZRoleAnim::Idle() { SetState(AnimState_Idle); }

float ZRoleAnim::speed() {
    vr::Animator* a = animator();
    // Without an animator the normal speed of 1 is reported.
    return a ? a->speed() : 1.f;
}

void ZRoleAnim::setSpeed(float speed) {
    if (vr::Animator* a = animator()) a->setSpeed(speed);
}

void ZRoleAnim::PlayerSliderValue(float normalizeTime) {
    vr::Animator* a = driven();
    if (!a) return;
    // The speed stays at 0 after the call, so the shown pose holds until Resume or setSpeed
    // changes it.
    a->setSpeed(0);
    // A hash of 0 is taken to mean that no state is current, and then nothing is played.
    if (const int hash = a->currentStateHash(0)) a->play(hash, 0, normalizeTime);
}

void ZRoleAnim::setCurState(ActionType state) {
    if (state == m_PreState) return;
    // Runs before m_PreState changes: going from Idle to Run passes Idle's name, and curState
    // still returns Idle inside the callback. Setting the same state again does not get this far.
    if (onAnimChangeExit) onAnimChangeExit(ActionTypeName(m_PreState));
    m_PreState = state;
}

ActionType ZRoleAnim::StringToMotionType(std::string_view value) {
    // The match is exact, including case. The position in the name table is cast straight to the
    // enum, so the names must stand in the order of values counted from 0.
    for (size_t i = 0; i < vr::EnumNames<ActionType>::count; ++i)
        if (value == vr::EnumNames<ActionType>::names[i]) return static_cast<ActionType>(i);
    GameDebug::LogError("StringToMotionType fail!  value:" + std::string(value));
    return ActionType::Idle;
}

float ZRoleAnim::DirToRotateAngle(vr::Vector2 dir) { return RoleMath::DirToRotateAngle(dir); }

vr::Vector3 ZRoleAnim::FocusTo(vr::Vector3 targetPos) { return FocusTo(Model(), targetPos); }

vr::Vector3 ZRoleAnim::FocusTo(vr::SceneObject* model, vr::Vector3 targetPos) {
    if (!model) return vr::Vector3(0.f);
    vr::Transform& t = model->transform();
    vr::Vector3 d = targetPos - t.position();
    // Dropping the height keeps the model upright. From (0, 2, 0) to (3, 5, 4) the offset becomes
    // (3, 0, 4), so the model looks at (3, 2, 4), level with itself.
    d.y = 0;
    // A direction this short gives lookAt nothing to aim along, so the model keeps its present
    // rotation.
    if (glm::length(d) < 0.001f) return vr::Vector3(0.f);
    t.lookAt(t.position() + d, {0, 1, 0});
    return t.eulerAngles();
}

void ZRoleAnim::AttachToTransform(vr::Transform* parent, vr::Vector3 localPosition, vr::Vector3 localRotation) {
    vr::Transform& t = transform();
    // The parent comes first because the local position and rotation set next are relative to it.
    t.setParent(parent, false);
    t.setLocalPosition(localPosition);
    t.setLocalEulerAngles(localRotation);
    // FocusTo turns the model rather than this object, so the model's own rotation is replaced as
    // well; a turn left there would add to localRotation.
    if (vr::SceneObject* model = Model()) model->transform().setLocalRotation(vr::Quaternion(1, 0, 0, 0));
}

vr::SceneObject* ZRoleAnim::Model() const {
    if (!gameObject()) return nullptr;
    ZRoleCtrl* rc = gameObject()->getComponentInParent<ZRoleCtrl>();
    return rc ? rc->Model() : nullptr;
}
