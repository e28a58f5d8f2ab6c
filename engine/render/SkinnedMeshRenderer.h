#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace vr {

// How a template describes one morph target of a primitive: every vertex moves by
// position × (scale − 1) + offset at full weight.
struct BlendShapeRecipe {
    std::string name;
    Vector3 scale{1.f};
    Vector3 offset{0.f};
    static void Describe(RecordBuilder<BlendShapeRecipe>& b) {
        b.field("name", &BlendShapeRecipe::name).field("scale", &BlendShapeRecipe::scale).field("offset", &BlendShapeRecipe::offset);
    }
};

// A mesh renderer whose mesh bends by blend-shape weights (0..100 each). With every weight at
// 0 it draws the shared mesh, so it still batches with its neighbours; otherwise it draws its
// own deformed copy, rebuilt when a weight changes.
class SkinnedMeshRenderer : public MeshRenderer {
    VR_COMPONENT(SkinnedMeshRenderer, vr::MeshRenderer)
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);

    // The undeformed mesh with its blend shapes (the template's "mesh" plus its recipes).
    const std::shared_ptr<Mesh>& sharedMesh();
    void setSharedMesh(std::shared_ptr<Mesh> mesh);
    int blendShapeCount();
    // Clamped to 0..100; an index without a shape is ignored.
    void setBlendShapeWeight(int index, float weight);
    float getBlendShapeWeight(int index) const;

protected:
    void awake() override;

private:
    void rebuild();

    std::shared_ptr<Mesh> sharedMesh_;
    std::shared_ptr<Mesh> deformed_;
    std::vector<BlendShapeRecipe> recipes_;
    std::vector<float> weights_;
};

} // namespace vr
