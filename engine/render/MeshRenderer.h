#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vr {

class Camera;

// Draws a mesh with a material at its object's transform. Renderers sharing a mesh and an
// equal material (colour aside) are drawn instanced, in one call.
//
// Materials: sharedMaterial() is the one the template or caller gave, shared with every other
// user; writes to it change them all. material() gives this renderer its own copy, made from
// the shared one on first call (the write path: tweens, flashes), and kept from then on.
class MeshRenderer : public Component {
    VR_COMPONENT(MeshRenderer, vr::Component)
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    static void Describe(TypeBuilder<MeshRenderer>& t);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    // Also drops this renderer's own copy.
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy (created on first call; a lit white one when none was set).
    Material& material();
    bool hasInstancedMaterial() const { return ownsMaterial_; }
    // What is drawn: the own copy once made, else the shared material.
    const Material* activeMaterial() const { return sharedMaterial_.get(); }

    bool castShadows = true;
    bool receiveShadows = true;

    // The matrix the mesh is drawn with for `viewer` (null: the main camera): the object's
    // own, unless a subclass places the mesh otherwise (sprites scale a shared quad and may
    // turn to face the viewer).
    virtual Matrix4 drawMatrix(const Camera* viewer) const;

    // World-space box of the mesh as drawn for the main camera (empty without a mesh).
    Bounds worldBounds() const;

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> sharedMaterial_;
    bool ownsMaterial_ = false;
};

} // namespace vr
