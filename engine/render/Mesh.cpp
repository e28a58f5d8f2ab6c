/*
 * Edits mesh geometry on the CPU and reads or writes mesh fields as JSON. Vertices and indices
 * form a triangle list; after a change, changed() rebuilds the bounds and raises the version,
 * while recalculateNormals raises only the version because no position moves. append ends with
 * changed() itself. The field codec tells asset paths from recipes, which Primitives builds into
 * meshes.
 */
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/Primitives.h"

namespace vr {

// Members are listed by hand, so a new field stays at its default in copies until it is added
// here.
Mesh::Mesh(const Mesh& other)
    : Asset(other), vertices(other.vertices), indices(other.indices), closed(other.closed),
      blendShapes(other.blendShapes), source(other.source),
      bounds_(other.bounds_),
      version_(other.version_) {}

// Starts from the base vertices each time, so weights are absolute and do not build up between
// calls. A weight of 0.5 on a delta of (0, 2, 0) moves a vertex by (0, 1, 0). Shapes without a
// weight are skipped, and bounds_ stays that of the unbent mesh.
void Mesh::applyBlendShapes(const std::vector<float>& weights, std::vector<MeshVertex>& out) const {
    out = vertices;
    bool bent = false;
    for (size_t s = 0; s < blendShapes.size() && s < weights.size(); ++s) {
        const float w = weights[s];
        if (w == 0.f) continue;
        const BlendShape& shape = blendShapes[s];
        for (size_t i = 0; i < out.size() && i < shape.deltaPositions.size(); ++i)
            out[i].position += shape.deltaPositions[i] * w;
        for (size_t i = 0; i < out.size() && i < shape.deltaNormals.size(); ++i) out[i].normal += shape.deltaNormals[i] * w;
        bent = bent || !shape.deltaNormals.empty();
    }
    // Added deltas change a normal's length, so all are rescaled, but only if an applied shape had
    // normal deltas. Near-zero normals are left alone to avoid dividing by zero.
    if (bent)
        for (auto& v : out)
            if (const float len = glm::length(v.normal); len > 1e-8f) v.normal /= len;
}

void Mesh::changed() {
    bounds_ = {};
    for (const auto& v : vertices) bounds_.encapsulate(v.position);
    ++version_;
}

void Mesh::recalculateNormals() {
    for (auto& v : vertices) v.normal = Vector3(0.f);
    // Writing i + 2 < size avoids unsigned wrap-around on an empty list and ignores an incomplete
    // last triangle: of 8 indices, 6 are used.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        auto& a = vertices[indices[i]];
        auto& b = vertices[indices[i + 1]];
        auto& c = vertices[indices[i + 2]];
        // Unnormalised: larger triangles weigh more.
        const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (auto& v : vertices) {
        const float len = glm::length(v.normal);
        // Vertices with no triangle, or only degenerate ones, get straight up instead of a
        // division by zero.
        v.normal = len > 1e-12f ? v.normal / len : Vector3(0, 1, 0);
    }
    ++version_;
}

// other must be a different mesh, because the index loop rereads its size while adding to this
// one.
void Mesh::append(const Mesh& other, const Matrix4& m, Color tint) {
    // Taken before any vertex is added. With 4 vertices present, the triangle 0, 1, 2 becomes 4,
    // 5, 6, or 4, 6, 5 when mirrored.
    const auto base = static_cast<uint32_t>(vertices.size());
    closed = (closed || vertices.empty()) && other.closed; // solids stay solid together
    // The inverse transpose keeps normals at right angles to the surface under uneven scale.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(m));
    // A mirroring transform turns the winding inside out; swap two corners to keep it.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (MeshVertex v : other.vertices) {
        v.position = Vector3(m * Vector4(v.position, 1.f));
        const Vector3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        v.normal = len > 1e-12f ? n / len : v.normal;
        v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
        vertices.push_back(v);
    }
    indices.reserve(indices.size() + other.indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
    }
    changed();
}

void FieldCodec<std::shared_ptr<Mesh>>::read(const Json& j, std::shared_ptr<Mesh>& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    auto loadAsset = [&](const std::string& path) {
        out = std::dynamic_pointer_cast<Mesh>(ctx.loadAsset(path, typeid(Mesh)));
    };
    if (j.is_object() && j.contains("asset")) {
        if (j["asset"].is_string()) loadAsset(j["asset"].get<std::string>());
        else ctx.error("expected an asset path");
        return;
    }
    std::string error;
    Json recipe = j;
    if (j.is_string()) {
        const auto name = j.get<std::string>();
        // Tested before the slash, which this prefix also contains: "Builtin/Cube" becomes the
        // recipe "Cube", while "Models/Tree" is loaded as an asset.
        if (name.starts_with("Builtin/")) recipe = name.substr(8);
        else if (name.find('/') != std::string::npos) return loadAsset(name);
    }
    // A recipe that fails leaves out as it was and reports why.
    if (auto mesh = Primitives::fromRecipe(recipe, error)) out = std::move(mesh);
    else ctx.error(error);
}

Json FieldCodec<std::shared_ptr<Mesh>>::write(const std::shared_ptr<Mesh>& mesh, FieldWriteContext&) {
    if (!mesh) return nullptr;
    // The recipe comes before the path. A mesh with neither is written as null, so its geometry is
    // not saved.
    if (!mesh->source.is_null()) return mesh->source;
    if (mesh->path().empty()) return nullptr;
    return Json{{"asset", mesh->path()}};
}

} // namespace vr
