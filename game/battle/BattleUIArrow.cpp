/*
 * Turns an arrow about the z axis to point from its own position at a target, and keeps its label
 * readable.
 */
#include "game/battle/BattleUIArrow.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

VR_REGISTER_COMPONENT(BattleUIArrow);

void BattleUIArrow::Describe(vr::TypeBuilder<BattleUIArrow>& t) {
    t.field("rotateOffset", &BattleUIArrow::rotateOffset).field("goText", &BattleUIArrow::goText);
}

void BattleUIArrow::SetTargetUIPos(vr::Vector3 pos) {
    targetPos = pos;
    mPosition = transform().position();
    m_Dir = pos - mPosition;
    const float angle = std::atan2(m_Dir.y, m_Dir.x) * vr::math::kRad2Deg;
    transform().setRotation(glm::angleAxis((angle + rotateOffset) * vr::math::kDeg2Rad, vr::Vector3(0, 0, 1)));
    vr::Text* text = goText.get();
    if (!text) return;
    // Brings atan2's range of -180 to 180 into 0 to 360: -135 becomes 225, which leaves the label
    // unflipped.
    m_CurAngle = std::fmod(angle + 360.f, 360.f);
    // Mirrored while the arrow turns the text upside down, and set back when it does not.
    const float flip = (m_CurAngle < 90.f || m_CurAngle > 270.f) ? -1.f : 1.f;
    const vr::Vector3 scale = text->transform().localScale();
    // Taking the absolute scale discards the sign of the last call, so repeated calls do not
    // toggle the flip.
    text->transform().setLocalScale({flip * std::abs(scale.x), flip * std::abs(scale.y), scale.z});
}
