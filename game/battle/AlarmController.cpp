/*
 * Puts a warning image in one of four corners. The signs of a direction's x and z choose an
 * AlarmDir, which picks the table row with the anchor and the turn for that corner. Show() and
 * Hide() both go through Rect(), which falls back to this object's own rectangle.
 */
#include "game/battle/AlarmController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

VR_REGISTER_COMPONENT(AlarmController);

namespace {
struct Corner {
    vr::Vector2 anchor;
    float angle;
};
// Indexed by AlarmDir, so the rows must keep the enum's order. Angles are degrees about z.
constexpr Corner kCorners[] = {{{0, 1}, 0}, {{1, 1}, -90}, {{0, 0}, 90}, {{1, 0}, 180}};
} // namespace

void AlarmController::Describe(vr::TypeBuilder<AlarmController>& t) { t.field("alarmImg", &AlarmController::alarmImg); }

AlarmDir AlarmController::DirOf(vr::Vector3 direction) {
    // Zero counts as right and as down, so a zero direction gives RightDown.
    const bool left = direction.x < 0, up = direction.z > 0;
    if (up) return left ? AlarmDir::LeftUp : AlarmDir::RightUp;
    return left ? AlarmDir::LeftDown : AlarmDir::RightDown;
}

vr::RectTransform* AlarmController::Rect() {
    if (!alarmImg) alarmImg = gameObject()->getComponent<vr::RectTransform>();
    return alarmImg.get();
}

void AlarmController::Show(vr::Vector3 direction) {
    vr::RectTransform* rect = Rect();
    if (!rect) return;
    const Corner& c = kCorners[int(DirOf(direction))];
    rect->setAnchorMin(c.anchor);
    rect->setAnchorMax(c.anchor);
    rect->setPivot(c.anchor);
    // With anchor and pivot on the same corner, a zero offset places the pivot exactly there.
    rect->setAnchoredPosition({0, 0});
    rect->transform().setLocalRotation(glm::angleAxis(c.angle * vr::math::kDeg2Rad, vr::Vector3(0, 0, 1)));
    rect->gameObject()->setActive(true);
}

void AlarmController::Hide() {
    if (vr::RectTransform* rect = Rect()) rect->gameObject()->setActive(false);
}
