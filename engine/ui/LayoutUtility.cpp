/*
 * Works out what one object asks of its layout group on one axis. The first enabled source wins,
 * in the order group, text, image with a sprite, and an enabled LayoutElement then replaces single
 * values. Measuring a nested row or column comes back here for the children it controls.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vr {

LayoutSizes LayoutUtility::sizes(RectTransform& rect, int axis) {
    SceneObject* o = rect.gameObject();
    LayoutSizes s;
    if (auto* group = o->getComponentDerived<LayoutGroup>(); group && group->isActiveAndEnabled()) {
        s = group->measure(axis);
    } else if (auto* text = o->getComponent<Text>(); text && text->isActiveAndEnabled()) {
        s.preferred = axis == 0 ? text->preferredWidth() : text->preferredHeight();
    } else if (auto* image = o->getComponent<Image>(); image && image->isActiveAndEnabled() && image->sprite()) {
        s.preferred = image->sprite()->nativeSize()[axis];
        if (image->imageType() == Image::Type::Sliced || image->imageType() == Image::Type::Tiled) {
            const Vector4 b = image->sprite()->borderUnits();
            s.min = axis == 0 ? b.x + b.z : b.y + b.w;
        }
    }
    if (auto* e = o->getComponent<LayoutElement>(); e && e->isActiveAndEnabled()) {
        const float mins[2] = {e->minWidth, e->minHeight};
        const float prefs[2] = {e->preferredWidth, e->preferredHeight};
        const float flexes[2] = {e->flexibleWidth, e->flexibleHeight};
        // Zero counts as an override; only negative values leave the measured one.
        if (mins[axis] >= 0) s.min = mins[axis];
        if (prefs[axis] >= 0) s.preferred = prefs[axis];
        if (flexes[axis] >= 0) s.flexible = flexes[axis];
    }
    // Done last so that overrides obey it too: a minimum of 80 with a preferred size of 50 gives
    // 80 for both.
    if (s.preferred < s.min) s.preferred = s.min;
    return s;
}

} // namespace vr
