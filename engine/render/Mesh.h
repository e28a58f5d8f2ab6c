#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Texture.h"

namespace vr {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color; // multiplied with the material colour; white by default
};

// Triangle list geometry with normals and UVs. Winding: clockwise seen from the front in our
// left-handed world (counter-clockwise once the backend flips z).
class Mesh : public Asset {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    // Call after editing vertices or indices: recomputes bounds and bumps the version.
    void changed();
    const Bounds& bounds() const { return bounds_; }
    uint64_t version() const { return version_; }
    size_t triangleCount() const { return indices.size() / 3; }
    // Smooth normals from the triangles (for hand-built meshes).
    void recalculateNormals();

    // Appends another mesh transformed by `m` (normals by its inverse transpose), tinted.
    void append(const Mesh& other, const Matrix4& m = Matrix4(1.f), Color tint = {});

    mutable std::unique_ptr<GpuResource> gpu;
    mutable uint64_t gpuVersion = 0;

private:
    Bounds bounds_;
    uint64_t version_ = 1;
};

} // namespace vr
