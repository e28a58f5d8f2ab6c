/*
 * Moves the rig's local position from a start point to a target along a curve, one step per
 * update. Role positions and map drags both end in SetTargetPos, while Use picks the curve and
 * duration that LerpToTargetPos reads. During a drag the role's position is just remembered, and
 * the end of the drag eases back to it.
 */
#include "game/battle/BattleCameraParent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(BattleCameraParent);

// Copies the settings alone. m_CurCurve points into the object's own curve members, so a copied
// pointer would tie the copy to the other rig's lifetime.
BattleCameraParent::BattleCameraParent(const BattleCameraParent& other)
    : vr::Component(other),
      m_TouchStartEndSmoothCurve(other.m_TouchStartEndSmoothCurve),
      m_TouchMoveCurve(other.m_TouchMoveCurve),
      m_StartEndSmoothTime(other.m_StartEndSmoothTime),
      m_MoveSmoothTime(other.m_MoveSmoothTime) {}

void BattleCameraParent::Describe(vr::TypeBuilder<BattleCameraParent>& t) {
    t.field("m_TouchStartEndSmoothCurve", &BattleCameraParent::m_TouchStartEndSmoothCurve)
        .field("m_TouchMoveCurve", &BattleCameraParent::m_TouchMoveCurve)
        .field("m_StartEndSmoothTime", &BattleCameraParent::m_StartEndSmoothTime)
        .field("m_MoveSmoothTime", &BattleCameraParent::m_MoveSmoothTime);
}

void BattleCameraParent::Use(float duration, const vr::AnimationCurve* curve) {
    // Applies from the next LerpToTargetPos, even when SetTargetPos finds the target too close and
    // returns.
    m_CurrentTimeDuration = duration;
    m_CurCurve = curve;
}

void BattleCameraParent::SetTargetPos(vr::Vector3 targetPos) {
    const vr::Vector3 d = m_TargetPos - targetPos;
    if (glm::dot(d, d) <= 0.001f) return;
    m_CurSmoothTime = 0;
    // A move redirected halfway starts from where the rig stands now, so it does not jump.
    m_TargetStartPos = transform().localPosition();
    m_TargetPos = targetPos;
}

void BattleCameraParent::SetRolePosition(vr::Vector3 position) {
    m_RolePostion = position;
    if (m_OnMapMove) return;
    // With no curve the next LerpToTargetPos jumps, so outside a drag the rig sticks to the role.
    m_CurCurve = nullptr;
    SetTargetPos(position);
}

void BattleCameraParent::UIMapMoveStart(vr::Vector2 position) {
    m_OnMapMove = true;
    Use(m_StartEndSmoothTime, &m_TouchStartEndSmoothCurve);
    SetTargetPos({position.x, 0, position.y});
}

void BattleCameraParent::UIMapMove(vr::Vector2 position) {
    Use(m_MoveSmoothTime, &m_TouchMoveCurve);
    SetTargetPos({position.x, 0, position.y});
}

void BattleCameraParent::UIMapMoveEnd() {
    // m_OnMapMove stays set until the return is over; cleared here, the next SetRolePosition would
    // drop the curve and cut the easing short.
    m_BeginMapMoveEnd = true;
    Use(m_StartEndSmoothTime, &m_TouchStartEndSmoothCurve);
    SetTargetPos(m_RolePostion);
}

void BattleCameraParent::LerpToTargetPos() {
    m_CurSmoothTime += vr::Time::deltaTime();
    // No curve, no duration (nothing to divide by) or the time is up: at the target.
    const bool jump = !m_CurCurve || m_CurCurve->length() == 0 || m_CurrentTimeDuration <= 0;
    if (jump || m_CurSmoothTime > m_CurrentTimeDuration) {
        if (m_BeginMapMoveEnd) {
            m_OnMapMove = false;
            m_BeginMapMoveEnd = false;
        }
        transform().setLocalPosition(m_TargetPos);
        return;
    }
    // For example 0.05 s into a 0.2 s move reads the curve at 0.25; if it gives 0.5 there, a move
    // from x 2 to x 6 stands at x 4.
    const float k = m_CurCurve->evaluate(m_CurSmoothTime / m_CurrentTimeDuration);
    transform().setLocalPosition(m_TargetStartPos + (m_TargetPos - m_TargetStartPos) * k);
}

void BattleCameraParent::LogSmoothCurveValues() const {
    for (const vr::Keyframe& k : m_TouchStartEndSmoothCurve.keys())
        GameDebug::Log(StringFormat::Format("keyframe = new Keyframe() {{ time = {0}, value = {1}, inTangent = {2}, "
                                            "inWeight = {3}, outTangent = {4}, outWeight = {5} }};\n",
                                            k.time, k.value, k.inTangent, k.inWeight, k.outTangent, k.outWeight));
}
