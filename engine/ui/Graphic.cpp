/*
 * Turns a graphic's colour, tint, material and rect into a cached triangle list. Setters store a
 * value and raise dirty_; the next mesh() call also compares the rect and asks meshStale(), and if
 * anything changed the subclass refills mesh_ before the enabled Shadow components modify it. The
 * material look is cached apart from the mesh, keyed by material pointer and version.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiComponents.h"

namespace vr {

// tint_, mesh_ and the look cache are left at their defaults, so a copy starts untinted, and
// dirty_ being true makes its first mesh() call build.
Graphic::Graphic(const Graphic& other)
    : Component(other), raycastTarget(other.raycastTarget), color_(other.color_), material_(other.material_) {}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color_).field("raycastTarget", &Graphic::raycastTarget).field("material", &Graphic::material_);
}

void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

void Graphic::setTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    dirty_ = true;
}

void Graphic::setMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    lookFor_ = nullptr; // a new material may sit where a freed one was
    dirty_ = true;
}

const UiMaterialLook& Graphic::materialLookRead() const {
    // material_ must be non-null here; materialLook() answers the null case itself.
    if (lookFor_ != material_.get() || lookVersion_ != material_->version()) {
        look_ = UiMaterialLook::of(*material_);
        lookFor_ = material_.get();
        lookVersion_ = material_->version();
    }
    return look_;
}

RectTransform* Graphic::rectTransform() const {
    SceneObject* o = gameObject();
    if (auto* r = UiComponents::exact<RectTransform>(*o)) return r;
    return o->addComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    for (SceneObject* o = gameObject(); o; o = o->parent())
        if (Canvas* c = UiComponents::exact<Canvas>(*o); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

Color Graphic::vertexColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

const std::vector<UiVertex>& Graphic::mesh() {
    const UiRect r = rectTransform()->rect();
    if (!dirty_ && r == builtRect_ && !meshStale()) return mesh_;
    mesh_.clear();
    populateMesh(mesh_, r);
    // Effects work on finished vertices, so they run after populateMesh(), each on what the one
    // before it left.
    for (Shadow* effect : gameObject()->getComponentsDerived<Shadow>())
        if (effect->isActiveAndEnabled()) effect->modifyMesh(mesh_);
    builtRect_ = r;
    dirty_ = false;
    return mesh_;
}

bool Graphic::hitTest(Vector2 p) const { return rectTransform()->rect().contains(p); }

void Graphic::addQuad(std::vector<UiVertex>& out, Vector2 a, Vector2 b, Vector2 ua, Vector2 ub, Color c) {
    const UiVertex v0{{a.x, a.y, 0}, {ua.x, ua.y}, c}, v1{{a.x, b.y, 0}, {ua.x, ub.y}, c};
    const UiVertex v2{{b.x, b.y, 0}, {ub.x, ub.y}, c}, v3{{b.x, a.y, 0}, {ub.x, ua.y}, c};
    // Both triangles share the v0-v2 diagonal, so one quad appends six vertices.
    out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
}

} // namespace vr
