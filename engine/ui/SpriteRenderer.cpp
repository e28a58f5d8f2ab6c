/*
 * Keeps a mesh renderer's quad and material in step with a sprite and its display settings, and
 * places the quad in the world. Setters that affect the look store their value and call refresh,
 * which rebuilds everything from the fields, so their order does not matter. Size and billboarding
 * take effect in drawMatrix, as the shared quad is one unit across.
 */
#include "engine/ui/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace vr {

VR_REGISTER_COMPONENT(SpriteRenderer);

SpriteRenderer::SpriteRenderer() {
    castShadows = false; // a flat cut-out's shadow reads as a stray line
    receiveShadows = false;
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite_)
        .field("color", &SpriteRenderer::color_)
        .field("flipX", &SpriteRenderer::flipX_)
        .field("flipY", &SpriteRenderer::flipY_)
        .field("size", &SpriteRenderer::size_)
        .field("sortingOrder", &SpriteRenderer::sortingOrder_)
        .field("billboard", &SpriteRenderer::billboard_);
}

// Fields bound in Describe are set without the setters, so the first refresh happens here.
void SpriteRenderer::awake() { refresh(); }

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    refresh();
}

void SpriteRenderer::setColor(Color c) {
    color_ = c;
    refresh();
}

void SpriteRenderer::setFlipX(bool on) {
    flipX_ = on;
    refresh();
}

void SpriteRenderer::setFlipY(bool on) {
    flipY_ = on;
    refresh();
}

void SpriteRenderer::setSize(Vector2 size) {
    size_ = glm::max(size, Vector2(0.f));
    refresh();
}

void SpriteRenderer::setSortingOrder(int order) {
    sortingOrder_ = order;
    refresh();
}

Vector2 SpriteRenderer::drawSize() const {
    // Both sides must be positive: a size of (2, 0) falls back to the sprite's own.
    if (size_.x > 0 && size_.y > 0) return size_;
    return sprite_ ? sprite_->worldSize() : Vector2(0.f);
}

void SpriteRenderer::refresh() {
    const Vector2 s = drawSize();
    // Nothing to draw without a sprite or with no area (and no degenerate matrix to invert).
    setMesh(sprite_ && s.x > 0 && s.y > 0 ? sprite_->worldQuad(flipX_, flipY_) : nullptr);
    // Supplies an unlit base when no material was given, before material() is asked for one below.
    if (!hasInstancedMaterial() && !sharedMaterial()) setSharedMaterial(std::make_shared<Material>(ShaderPreset::Unlit));
    Material& m = material();
    m.setMainTexture(sprite_ ? sprite_->texture : nullptr);
    m.setColor(color_);
    // The order shifts the queue, so 5 draws after 0 whatever the distance.
    m.setRenderQueue(RenderQueue::kTransparent + sortingOrder_);
    // A blend mode already chosen on the material, other than opaque, is kept.
    if (m.blendMode() == BlendMode::Opaque) m.setBlendMode(BlendMode::Alpha);
}

Matrix4 SpriteRenderer::drawMatrix(const Camera* viewer) const {
    const Vector2 s = drawSize();
    const Matrix4 quad = glm::scale(Matrix4(1.f), Vector3(s.x, s.y, 1.f));
    const Transform& t = transform();
    // The camera being drawn for takes priority; the main one stands in when none is passed.
    if (billboard_ && !viewer) viewer = Camera::main();
    if (!billboard_ || !viewer) return t.localToWorldMatrix() * quad;
    // Takes the camera's rotation in place of the object's own, but keeps its world position and
    // scale.
    const Matrix4 facing = glm::translate(Matrix4(1.f), t.position()) *
                           glm::mat4_cast(viewer->transform().rotation()) *
                           glm::scale(Matrix4(1.f), t.lossyScale());
    return facing * quad;
}

} // namespace vr
