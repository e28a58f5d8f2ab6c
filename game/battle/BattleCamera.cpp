/*
 * Eases the rig towards a stored target and drives its shaking through an integer parameter on a
 * child animator. SetTargetPos stores the goal and raises inMoving, and update then moves the rig
 * a step each frame while that flag is set.
 */
#include "game/battle/BattleCamera.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

VR_REGISTER_COMPONENT(BattleCamera);

void BattleCamera::Describe(vr::TypeBuilder<BattleCamera>& t) {
    t.field("m_LerpSpeed", &BattleCamera::m_LerpSpeed).method("Reset", &BattleCamera::Reset);
}

// The search repeats while the handle is empty, so a camera that appears later is still found;
// null when there is none.
vr::Camera* BattleCamera::Camera() {
    if (!m_Cam) m_Cam = gameObject()->getComponentInChildren<vr::Camera>();
    return m_Cam.get();
}

vr::Animator* BattleCamera::animator() {
    if (!m_Animator) m_Animator = gameObject()->getComponentInChildren<vr::Animator>();
    return m_Animator.get();
}

void BattleCamera::awake() { inMoving = true; }

void BattleCamera::SetTargetPos(vr::Vector3 targetPos) {
    const vr::Vector3 d = m_TargetPos - targetPos;
    if (glm::dot(d, d) <= 0.001f) return;
    m_TargetPos = targetPos;
    m_LerpBeginPos = transform().position();
    inMoving = true;
}

void BattleCamera::update() {
    if (inMoving) LerpToTargetPos();
}

void BattleCamera::LerpToTargetPos() {
    // With m_LerpSpeed 0.05 and 10 units to go, the first frame moves 0.5 and the next 0.475.
    transform().setPosition(glm::mix(transform().position(), m_TargetPos, m_LerpSpeed));
}

void BattleCamera::Shake(float time) {
    vr::Animator* anim = animator();
    if (!anim) return;
    anim->setInteger(CameraState, State_Shake);
    // The name must match the one registered in Describe.
    invoke("Reset", time);
}

void BattleCamera::Reset() {
    if (vr::Animator* anim = animator()) anim->setInteger(CameraState, State_Normal);
}
