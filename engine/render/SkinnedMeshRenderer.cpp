/*
 * Bends a mesh by weighted blend shapes on the CPU. sharedMesh() settles the undeformed source
 * once, adding shapes from recipes if there are some, and rebuild() then chooses between drawing
 * that source and a private deformed copy. Changes of weight or source go through rebuild(), which
 * does nothing until the source exists.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace vr {

VR_REGISTER_COMPONENT(SkinnedMeshRenderer);

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : MeshRenderer(other), sharedMesh_(other.sharedMesh_), recipes_(other.recipes_), weights_(other.weights_) {
    // The base copy may still point at the other renderer's deformed mesh. Going back to the
    // shared one, with deformed_ left null, keeps the two from writing to the same vertices.
    if (sharedMesh_) setMesh(sharedMesh_); // the copy builds its own deformed mesh
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.field("blendShapes", &SkinnedMeshRenderer::recipes_).field("blendShapeWeights", &SkinnedMeshRenderer::weights_);
}

// The order matters: rebuild() returns early while sharedMesh_ is null, so weights loaded from a
// template would otherwise not show.
void SkinnedMeshRenderer::awake() {
    sharedMesh();
    rebuild();
}

// Resolved on first use and then kept, so recipes are not applied a second time to a mesh that
// already has them.
const std::shared_ptr<Mesh>& SkinnedMeshRenderer::sharedMesh() {
    if (!sharedMesh_ && mesh()) {
        if (recipes_.empty()) {
            sharedMesh_ = mesh();
        } else {
            // Shapes from recipes go on a copy: the primitive itself is shared by every renderer.
            auto withShapes = std::make_shared<Mesh>(*mesh());
            for (const auto& r : recipes_) {
                BlendShape shape{r.name, {}, {}};
                // Stores the movement, not the final position: with scale 1.2 and no offset, a
                // vertex at y = 0.5 gets a delta of 0.1.
                for (const auto& v : withShapes->vertices) shape.deltaPositions.push_back(v.position * (r.scale - 1.f) + r.offset);
                withShapes->blendShapes.push_back(std::move(shape));
            }
            sharedMesh_ = std::move(withShapes);
        }
        setMesh(sharedMesh_);
    }
    return sharedMesh_;
}

void SkinnedMeshRenderer::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    // The old copy has the previous mesh's vertices and indices, so it must be made afresh.
    deformed_.reset();
    rebuild();
}

int SkinnedMeshRenderer::blendShapeCount() {
    const auto& m = sharedMesh();
    return m ? static_cast<int>(m->blendShapes.size()) : 0;
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    // blendShapeCount() also resolves the shared mesh, which rebuild() below relies on.
    if (index < 0 || index >= blendShapeCount()) return;
    // NaN and infinities become 0, so they cannot spread into the vertices.
    const float w = std::isfinite(weight) ? std::clamp(weight, 0.f, 100.f) : 0.f;
    // The list grows only as far as needed: setting index 2 on an empty list gives three entries,
    // the first two 0. getBlendShapeWeight reads missing entries as 0.
    if (weights_.size() <= size_t(index)) weights_.resize(index + 1, 0.f);
    if (weights_[index] == w) return;
    weights_[index] = w;
    rebuild();
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
    return index >= 0 && size_t(index) < weights_.size() ? weights_[index] : 0.f;
}

void SkinnedMeshRenderer::rebuild() {
    if (!sharedMesh_) return;
    const bool bent = std::any_of(weights_.begin(), weights_.end(), [](float w) { return w != 0.f; });
    if (!bent || sharedMesh_->blendShapes.empty()) {
        setMesh(sharedMesh_);
        return;
    }
    if (!deformed_) {
        deformed_ = std::make_shared<Mesh>(*sharedMesh_);
        // The deltas are read from sharedMesh_, so the copy can do without them.
        deformed_->blendShapes.clear();
    }
    std::vector<float> unit(weights_.size());
    // Weights loaded through Describe bypass the setter, hence the clamp here; 50 becomes 0.5.
    std::transform(weights_.begin(), weights_.end(), unit.begin(), [](float w) { return std::clamp(w, 0.f, 100.f) / 100.f; });
    sharedMesh_->applyBlendShapes(unit, deformed_->vertices);
    deformed_->changed();
    setMesh(deformed_);
}

} // namespace vr
