#pragma once
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiComponents.h"

namespace vr {

// Walks the graphics of one canvas in draw order (parents before children, siblings in
// order), with the clip box of the masks above each and the canvas groups' state over it.
// Nested canvases that draw on their own are left to their own walk.
class CanvasTraversal {
public:
    // f(Graphic&, const std::optional<UiRect>& clip, const CanvasGroup::State& group)
    template <class F>
    static void forEachGraphic(Canvas& canvas, F&& f) {
        SceneObject& root = *canvas.gameObject();
        // Groups above the canvas (a nested canvas inside a faded panel) count too.
        const CanvasGroup::State above = root.parent() ? CanvasGroup::stateOf(*root.parent()) : CanvasGroup::State{};
        walk(root, &root, canvas.eventCamera(), std::nullopt, above, f);
    }

private:
    template <class F>
    static void walk(SceneObject& o, const SceneObject* root, const Camera* camera, std::optional<UiRect> clip,
                     CanvasGroup::State group, F& f) {
        if (o.destroyed() || !o.activeInHierarchy()) return;
        const UiComponents ui = UiComponents::of(o);
        if (&o != root)
            if (Canvas* c = ui.canvas; c && c->isActiveAndEnabled() && c->overrideSorting) return;
        if (RectMask* m = ui.mask; m && m->isActiveAndEnabled()) {
            const UiRect r = m->screenRect(camera);
            clip = clip ? clip->intersect(r) : r;
        }
        if (CanvasGroup* g = ui.group; g && g->isActiveAndEnabled()) group = g->apply(group);
        if (Graphic* g = ui.graphic; g && g->isActiveAndEnabled()) f(*g, clip, group);
        for (auto& child : o.children()) walk(*child, root, camera, clip, group, f);
    }
};

} // namespace vr
