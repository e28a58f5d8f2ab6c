/*
 * Resizes the object's own rect, axis by axis, to the minimum or preferred size LayoutUtility
 * reports for it, leaving unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace vr {

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
    t.field("horizontalFit", &ContentSizeFitter::horizontalFit).field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::fit() {
    RectTransform* rt = gameObject()->getComponent<RectTransform>();
    if (!rt) return;
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        // Asked inside the loop, so the vertical sizes are read after any width change and can
        // depend on the new width.
        const LayoutSizes s = LayoutUtility::sizes(*rt, axis);
        const float size = modes[axis] == FitMode::MinSize ? s.min : s.preferred;
        if (rt->size()[axis] != size)
            rt->setSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

VR_REGISTER_COMPONENT(ContentSizeFitter);

} // namespace vr
