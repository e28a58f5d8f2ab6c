/*
 * Answers the raycast for a guide's dim by inverting a rectangle test on the target: a point
 * inside it is refused here, and a point outside is taken.
 */
#include "game/nav/GuidanceEventPenetrate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

VR_REGISTER_COMPONENT(GuidanceEventPenetrate);

void GuidanceEventPenetrate::Describe(vr::TypeBuilder<GuidanceEventPenetrate>& t) {
    t.field("target", &GuidanceEventPenetrate::target);
}

void GuidanceEventPenetrate::SetTargetImage(vr::Graphic* graphic) { target = graphic; }

bool GuidanceEventPenetrate::isRaycastLocationValid(vr::Vector2 screenPosition, const vr::Camera*) {
    vr::Graphic* g = target.get();
    if (!g) return true;
    // The target is measured with its own canvas's camera: it may sit on another canvas.
    const vr::Canvas* canvas = g->canvas();
    // A target without a canvas is measured with a null camera. The camera passed in goes unused,
    // since it belongs to the raycast on the dim.
    const vr::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    return !vr::RectTransformUtility::rectangleContainsScreenPoint(*g->rectTransform(), screenPosition, camera);
}
