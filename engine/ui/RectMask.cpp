/*
 * Projects a rect's four world corners to the screen and returns the box around them, or an empty
 * one without a RectTransform.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace vr {

UiRect RectMask::screenRect(const Camera* camera) const {
    RectTransform* rt = gameObject()->getComponent<RectTransform>();
    if (!rt) return {};
    // Starts inverted, so the first corner sets both bounds.
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector3& c : rt->worldCorners()) {
        const Vector2 s = RectTransformUtility::worldToScreenPoint(camera, c);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)};
}

VR_REGISTER_COMPONENT(RectMask);

} // namespace vr
