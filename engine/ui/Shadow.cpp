/*
 * Builds the shadow by adding shifted, recoloured copies of a graphic's vertices ahead of the
 * originals, which then draw over them. The setters store a value and mark the graphics on the
 * same object dirty, since the copies are baked into their vertices. Both modifyMesh versions
 * build a separate list, because appendCopy reads the source while it grows the output.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace vr {

void Shadow::Describe(TypeBuilder<Shadow>& t) {
    t.field("effectColor", &Shadow::effectColor_)
        .field("effectDistance", &Shadow::effectDistance_)
        .field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

void Shadow::setEffectColor(Color c) {
    effectColor_ = c;
    markGraphic();
}

void Shadow::setEffectDistance(Vector2 d) {
    effectDistance_ = d;
    markGraphic();
}

void Shadow::markGraphic() const {
    if (!gameObject()) return;
    for (Graphic* g : gameObject()->getComponentsDerived<Graphic>()) g->setVerticesDirty();
}

void Shadow::appendCopy(std::vector<UiVertex>& out, const std::vector<UiVertex>& source, Vector2 offset) const {
    for (const UiVertex& v : source) {
        UiVertex c = v;
        c.position.x += offset.x;
        c.position.y += offset.y;
        c.color = effectColor_;
        // An effect alpha of 0.5 over a vertex alpha of 0.5 gives 0.25, so the copy fades out
        // along with its graphic.
        if (useGraphicAlpha) c.color.a *= v.color.a;
        out.push_back(c);
    }
}

void Shadow::modifyMesh(std::vector<UiVertex>& mesh) const {
    std::vector<UiVertex> out;
    out.reserve(mesh.size() * 2);
    appendCopy(out, mesh, effectDistance_);
    out.insert(out.end(), mesh.begin(), mesh.end());
    mesh = std::move(out);
}

void Outline::modifyMesh(std::vector<UiVertex>& mesh) const {
    std::vector<UiVertex> out;
    // Four corner copies plus the original.
    out.reserve(mesh.size() * 5);
    const Vector2 d = effectDistance_;
    for (Vector2 o : {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)})
        appendCopy(out, mesh, o);
    out.insert(out.end(), mesh.begin(), mesh.end());
    mesh = std::move(out);
}

VR_REGISTER_COMPONENT(Shadow);
VR_REGISTER_COMPONENT(Outline);

} // namespace vr
