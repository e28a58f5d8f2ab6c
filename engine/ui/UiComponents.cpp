/*
 * Sorts an object's live components into typed slots in one pass. Each component is offered to the
 * slots in turn until one claims its type.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace vr {
namespace {

// True when the component is of class T (it then fills no other slot).
template <class T>
bool take(T*& slot, Component* c, const TypeInfo& type) {
    // Compares addresses, so it relies on one TypeInfo object per class.
    if (&type != &typeOf<T>()) return false;
    // The first component wins; a later one of the same type is still claimed, which ends the
    // search for it.
    if (!slot) slot = static_cast<T*>(c);
    return true;
}

template <class T>
bool takeDerived(T*& slot, Component* c, const TypeInfo& type) {
    if (!type.isA(typeOf<T>())) return false;
    if (!slot) slot = static_cast<T*>(c);
    return true;
}

} // namespace

UiComponents UiComponents::of(const SceneObject& o) {
    UiComponents found;
    for (const auto& owned : o.components()) {
        Component* c = owned.get();
        if (c->destroyed()) continue;
        const TypeInfo& type = c->type();
        // The short-circuit stops at the first match, and the exact tests run before the isA
        // checks.
        take(found.rect, c, type) || take(found.canvas, c, type) || take(found.mask, c, type) ||
            take(found.group, c, type) || take(found.fitter, c, type) || takeDerived(found.graphic, c, type) ||
            takeDerived(found.layoutGroup, c, type);
    }
    return found;
}

} // namespace vr
