#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"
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

// A morph target: per-vertex offsets of position and normal, applied in proportion to a
// weight (0..100 on a SkinnedMeshRenderer).
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions; // one per vertex
    std::vector<Vector3> deltaNormals;   // one per vertex, or empty
};

// Triangle list geometry with normals and UVs. Front faces wind clockwise seen from the front
// in our left-handed world, i.e. cross(b - a, c - a) points out of the surface.
class Mesh : public Asset {
public:
    Mesh() = default;
    // Copies the geometry, not the uploaded buffers.
    Mesh(const Mesh& other);
    Mesh(Mesh&&) = default;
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

    // A solid: every surface has an inside that never shows, so back faces may be skipped
    // even where culling is otherwise off (the shadow pass). Off for hand-built meshes.
    bool closed = false;

    // Morph targets over these vertices.
    std::vector<BlendShape> blendShapes;
    // The vertices with every shape applied at its weight in 0..1 (missing weights are 0),
    // normals renormalised.
    void applyBlendShapes(const std::vector<float>& weights, std::vector<MeshVertex>& out) const;

    // The primitive recipe it was built from (written back into templates), else null.
    Json source;

    mutable std::unique_ptr<GpuResource> gpu;
    mutable uint64_t gpuVersion = 0;

private:
    Bounds bounds_;
    uint64_t version_ = 1;
};

// Template fields: a primitive ("Sphere", "Builtin/Sphere", {"primitive": "RoundedBox", ...})
// or a mesh asset path.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void read(const Json& j, std::shared_ptr<Mesh>& out, FieldReadContext& ctx);
    static Json write(const std::shared_ptr<Mesh>& mesh, FieldWriteContext& ctx);
    static void remap(std::shared_ptr<Mesh>&, const RemapTable&) {}
};

} // namespace vr
