#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vr {

struct DrawInstance {
    Matrix4 model;
    Color color; // the material's "_Color" (times the renderer's own copy, if any)
};

// Identical mesh + equal material: one instanced draw call.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr; // the first member's; all share its batch key
    std::vector<DrawInstance> instances;
    bool castShadows = true;
    bool receiveShadows = true;
    int queue = RenderQueue::kGeometry;
    float sortDistance = 0; // transparent batches: farthest first
    bool fade = false;      // an opaque material drawn blended while its colour fades

    bool blended() const { return fade || material->transparent(); }
};

// What one camera draws, culled and batched.
struct DrawList {
    std::vector<DrawBatch> batches; // opaque by queue, then transparent back to front
    std::vector<DrawBatch> shadowCasters; // what the light sees, when it casts shadows
    bool shadows = false;
    Matrix4 lightViewProjection{1.f};
    int culled = 0;
    int instances = 0;
    int triangles = 0;
};

} // namespace vr
