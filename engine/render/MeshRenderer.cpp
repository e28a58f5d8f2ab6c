/*
 * Supplies what a mesh renderer draws, where it is drawn and its world box. The material slot
 * starts out shared; material() swaps in a private clone on first call, and setSharedMaterial()
 * returns the slot to shared use.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace vr {

VR_REGISTER_COMPONENT(MeshRenderer);

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), castShadows(other.castShadows), receiveShadows(other.receiveShadows), mesh_(other.mesh_),
      sharedMaterial_(other.sharedMaterial_) {} // a clone shares the material until it writes

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh_)
        .field("material", &MeshRenderer::sharedMaterial_)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    // The flag decides, not the pointer, so later calls return the same object instead of cloning
    // again.
    if (!ownsMaterial_) {
        sharedMaterial_ = sharedMaterial_ ? sharedMaterial_->clone() : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *sharedMaterial_;
}

Matrix4 MeshRenderer::drawMatrix(const Camera*) const { return gameObject()->transform().localToWorldMatrix(); }

Bounds MeshRenderer::worldBounds() const {
    if (!mesh_) return {};
    // drawMatrix() is virtual, so a subclass that places its mesh differently gets a matching box.
    return mesh_->bounds().transformed(drawMatrix(nullptr));
}

} // namespace vr
