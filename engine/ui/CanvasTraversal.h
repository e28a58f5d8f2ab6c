#pragma once
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace vr {

// Walks the graphics of one canvas in draw order (parents before children, siblings in
// order), with the clip box of the masks above each. Nested canvases that draw on their own
// are left to their own walk.
class CanvasTraversal {
public:
    // f(Graphic&, const std::optional<UiRect>& clip)
    template <class F>
    static void forEachGraphic(Canvas& canvas, F&& f) {
        walk(*canvas.gameObject(), canvas.gameObject(), canvas.eventCamera(), std::nullopt, f);
    }

private:
    template <class F>
    static void walk(SceneObject& o, const SceneObject* root, const Camera* camera, std::optional<UiRect> clip, F& f) {
        if (o.destroyed() || !o.activeInHierarchy()) return;
        if (&o != root)
            if (Canvas* c = o.getComponent<Canvas>(); c && c->isActiveAndEnabled() && c->overrideSorting) return;
        if (RectMask* m = o.getComponent<RectMask>(); m && m->isActiveAndEnabled()) {
            const UiRect r = m->screenRect(camera);
            clip = clip ? clip->intersect(r) : r;
        }
        if (Graphic* g = o.getComponentDerived<Graphic>(); g && g->isActiveAndEnabled()) f(*g, clip);
        for (auto& child : o.children()) walk(*child, root, camera, clip, f);
    }
};

} // namespace vr
