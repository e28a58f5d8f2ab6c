/*
 * Builds meshes from surface functions: addGrid() samples a function over u and v and takes each
 * triangle's winding from the normals, so a shape need only supply points and outward normals.
 * addDisc() adds caps with explicit winding, and finish() sets the closed flag and refreshes the
 * bounds once the geometry is complete. fromRecipe() turns a name or JSON object into a builder
 * call and caches the result, so equal recipes share one mesh.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

namespace vr {
namespace {

using math::kPi;

struct SurfacePoint {
    Vector3 position;
    Vector3 normal;
};

// Appends a (cols+1) x (rows+1) grid of points f(u, v), u, v in 0..1, as triangles whose
// winding follows the surface normal.
void addGrid(Mesh& mesh, int cols, int rows, const std::function<SurfacePoint(float, float)>& f) {
    // The mesh may already hold other faces, so this grid's indices start after them.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    // Vertices go in row by row, the order at() relies on. On a shape that closes on itself the
    // last column repeats the first one's positions but has u = 1, so a texture does not run
    // backwards across the seam.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const float u = float(c) / float(cols), v = float(r) / float(rows);
            const SurfacePoint p = f(u, v);
            mesh.vertices.push_back({p.position, p.normal, {u, v}, {}});
        }
    auto at = [&](int c, int r) { return base + uint32_t(r * (cols + 1) + c); };
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        const auto& va = mesh.vertices[a];
        const Vector3 n = glm::cross(mesh.vertices[b].position - va.position, mesh.vertices[c].position - va.position);
        const Vector3 expected = va.normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
        // The cross product's length is twice the area; below 1e-7 the triangle has no usable
        // direction. This removes the half of each quad that shrinks to a line at a sphere's pole.
        if (glm::dot(n, n) < 1e-14f) return; // collapsed at a pole
        // A triangle facing against its summed vertex normals has two corners swapped, so callers
        // may run u and v in either direction.
        if (glm::dot(n, expected) >= 0) mesh.indices.insert(mesh.indices.end(), {a, b, c});
        else mesh.indices.insert(mesh.indices.end(), {a, c, b});
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            tri(at(c, r), at(c, r + 1), at(c + 1, r + 1));
            tri(at(c, r), at(c + 1, r + 1), at(c + 1, r));
        }
}

// One flat face: centre, the two in-plane axes (full length), outward normal.
void addFace(Mesh& mesh, Vector3 center, Vector3 uAxis, Vector3 vAxis, Vector3 normal, int subdivisions = 1) {
    addGrid(mesh, subdivisions, subdivisions, [&](float u, float v) {
        return SurfacePoint{center + uAxis * (u - 0.5f) + vAxis * (v - 0.5f), normal};
    });
}

void addDisc(Mesh& mesh, float y, float radius, int slices, bool up) {
    const auto centre = static_cast<uint32_t>(mesh.vertices.size());
    const Vector3 n(0, up ? 1.f : -1.f, 0);
    mesh.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}, {}});
    // The rim has slices + 1 vertices, the last repeating the first position, so b = a + 1 below
    // needs no wrap-around.
    for (int i = 0; i <= slices; ++i) {
        const float a = 2 * kPi * float(i) / float(slices);
        mesh.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                                 n,
                                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)},
                                 {}});
    }
    for (int i = 0; i < slices; ++i) {
        const uint32_t a = centre + 1 + uint32_t(i), b = a + 1;
        // Seen from above (y up, looking down), x right and z up the page: increasing angle
        // runs counter-clockwise, so the upward face takes (centre, b, a).
        if (up) mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        else mesh.indices.insert(mesh.indices.end(), {centre, a, b});
    }
}

Vector3 onSphere(float u, float v) {
    // u around y, v from bottom (0) to top (1).
    const float theta = 2 * kPi * u, phi = kPi * (v - 0.5f);
    // The result has unit length, so it serves as the normal and, scaled, as the position. u = 0,
    // v = 0.5 gives (1, 0, 0), and u = 0.25 turns that to (0, 0, 1).
    return {std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
}

std::shared_ptr<Mesh> finish(Mesh&& mesh, bool closed = true) {
    auto out = std::make_shared<Mesh>(std::move(mesh));
    out->closed = closed;
    // Must follow the last geometry edit, because the bounds are computed from the vertices at
    // this point.
    out->changed();
    return out;
}

// Positions along one axis of a rounded box: dense in the two rounded zones.
std::vector<float> roundedAxis(float half, float radius, int segments) {
    std::vector<float> out;
    const float inner = half - radius;
    // With half 0.5, radius 0.1 and 2 segments the positions are -0.5, -0.471, -0.4, 0.4, 0.471,
    // 0.5. The cosine packs them closer towards the outer face.
    for (int i = 0; i <= segments; ++i) out.push_back(-inner - radius * std::cos(0.5f * kPi * float(i) / float(segments)));
    // When the radius takes up the whole half extent, -inner and inner coincide, and adding both
    // would create an empty strip.
    if (inner > 1e-6f) out.push_back(inner);
    for (int i = segments - 1; i >= 0; --i) out.push_back(inner + radius * std::cos(0.5f * kPi * float(i) / float(segments)));
    return out;
}

} // namespace

std::shared_ptr<Mesh> Primitives::box(Vector3 s) {
    Mesh m;
    addFace(m, {0, 0, -s.z / 2}, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, -1});
    addFace(m, {0, 0, s.z / 2}, {-s.x, 0, 0}, {0, s.y, 0}, {0, 0, 1});
    addFace(m, {s.x / 2, 0, 0}, {0, 0, s.z}, {0, s.y, 0}, {1, 0, 0});
    addFace(m, {-s.x / 2, 0, 0}, {0, 0, -s.z}, {0, s.y, 0}, {-1, 0, 0});
    addFace(m, {0, s.y / 2, 0}, {s.x, 0, 0}, {0, 0, s.z}, {0, 1, 0});
    addFace(m, {0, -s.y / 2, 0}, {s.x, 0, 0}, {0, 0, -s.z}, {0, -1, 0});
    return finish(std::move(m));
}

std::shared_ptr<Mesh> Primitives::roundedBox(Vector3 s, float radius, int segments) {
    const Vector3 half = s * 0.5f;
    // A radius above the smallest half extent would make the inner box negative and the clamp
    // range below invalid.
    radius = std::clamp(radius, 0.f, std::min({half.x, half.y, half.z}));
    segments = std::max(1, segments);
    // Without a radius the samples of each rounded zone would fall on one another, so the plain
    // box is built.
    if (radius <= 1e-6f) return box(s);
    const Vector3 inner = half - Vector3(radius);
    const auto xs = roundedAxis(half.x, radius, segments), ys = roundedAxis(half.y, radius, segments),
               zs = roundedAxis(half.z, radius, segments);
    Mesh m;
    // Each face is a grid on the box's surface pushed out onto the rounded shell.
    auto face = [&](int axis, float sign) {
        // The other two axes follow in cyclic order: for axis 1 (y), the grid runs over z and x.
        const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        const std::vector<float>* coords[3] = {&xs, &ys, &zs};
        const auto& us = *coords[ua];
        const auto& vs = *coords[va];
        const int cols = int(us.size()) - 1, rows = int(vs.size()) - 1;
        addGrid(m, cols, rows, [&](float u, float v) {
            Vector3 p(0.f);
            p[axis] = sign * half[axis];
            // Recovers the sample index from u = c / cols. Rounding matters, as a product such as
            // 2.9999 would be truncated to the wrong sample.
            p[ua] = us[size_t(std::lround(u * float(cols)))];
            p[va] = vs[size_t(std::lround(v * float(rows)))];
            // The nearest point of the inner box is the centre of curvature. For a unit cube with
            // radius 0.1, the corner (0.5, 0.5, 0.5) has its core at 0.4 on each axis and is
            // pulled in to about 0.458.
            const Vector3 core = glm::clamp(p, -inner, inner);
            const Vector3 d = p - core;
            const float len = glm::length(d);
            Vector3 n(0.f);
            n[axis] = sign;
            if (len > 1e-6f) n = d / len;
            return SurfacePoint{core + n * radius, n};
        });
    };
    for (int axis = 0; axis < 3; ++axis) {
        face(axis, 1.f);
        face(axis, -1.f);
    }
    return finish(std::move(m));
}

std::shared_ptr<Mesh> Primitives::sphere(float radius, int slices, int stacks) {
    Mesh m;
    addGrid(m, std::max(3, slices), std::max(2, stacks), [&](float u, float v) {
        const Vector3 n = onSphere(u, v);
        return SurfacePoint{n * radius, n};
    });
    return finish(std::move(m));
}

std::shared_ptr<Mesh> Primitives::capsule(float radius, float height, int slices, int capStacks) {
    // height includes both caps: height 2 and radius 0.5 leave 0.5 of straight side above and
    // below the centre. A height under twice the radius gives a sphere, with the flattened band's
    // triangles dropped in addGrid().
    const float body = std::max(0.f, height * 0.5f - radius);
    capStacks = std::max(2, capStacks);
    const int rows = capStacks * 2 + 1;
    Mesh m;
    // Rows: bottom cap, one straight band, top cap.
    addGrid(m, std::max(3, slices), rows, [&](float u, float v) {
        const int r = int(std::lround(v * float(rows)));
        float sv;
        float offset;
        // The equator is sampled twice, once per cap, and the band joins the two rows. With 2 cap
        // stacks the six rows take v = 0, 0.25, 0.5, 0.5, 0.75, 1.
        if (r <= capStacks) {
            sv = 0.5f * float(r) / float(capStacks);
            offset = -body;
        } else {
            sv = 0.5f + 0.5f * float(r - capStacks - 1) / float(capStacks);
            offset = body;
        }
        const Vector3 n = onSphere(u, sv);
        return SurfacePoint{n * radius + Vector3(0, offset, 0), n};
    });
    return finish(std::move(m));
}

std::shared_ptr<Mesh> Primitives::cylinder(float radius, float height, int slices) {
    slices = std::max(3, slices);
    Mesh m;
    addGrid(m, slices, 1, [&](float u, float v) {
        const float a = 2 * kPi * u;
        const Vector3 n(std::cos(a), 0, std::sin(a));
        return SurfacePoint{n * radius + Vector3(0, (v - 0.5f) * height, 0), n};
    });
    // Caps have their own rim vertices, since the side's normals are horizontal and the caps'
    // vertical; shared vertices would blur the edge.
    addDisc(m, height * 0.5f, radius, slices, true);
    addDisc(m, -height * 0.5f, radius, slices, false);
    return finish(std::move(m));
}

std::shared_ptr<Mesh> Primitives::cone(float radius, float height, int slices) {
    slices = std::max(3, slices);
    // The height of the side normal for a horizontal part of 1: radius 0.5 and height 1 tilt it up
    // by 0.5 before normalising. The lower limit avoids dividing by zero.
    const float slope = radius / std::max(height, 1e-6f);
    Mesh m;
    addGrid(m, slices, 1, [&](float u, float v) {
        const float a = 2 * kPi * u;
        const Vector3 n = glm::normalize(Vector3(std::cos(a), slope, std::sin(a)));
        const float r = radius * (1 - v);
        // The tip keeps its slice's normal so the shading stays smooth.
        return SurfacePoint{{r * std::cos(a), (v - 0.5f) * height, r * std::sin(a)}, n};
    });
    addDisc(m, -height * 0.5f, radius, slices, false);
    return finish(std::move(m));
}

std::shared_ptr<Mesh> Primitives::plane(Vector2 size, int subdivisions) {
    Mesh m;
    addFace(m, {0, 0, 0}, {size.x, 0, 0}, {0, 0, size.y}, {0, 1, 0}, std::max(1, subdivisions));
    // A single sheet can be seen from behind, so it is not marked closed.
    return finish(std::move(m), false);
}

std::shared_ptr<Mesh> Primitives::quad(Vector2 size) {
    Mesh m;
    addFace(m, {0, 0, 0}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1});
    return finish(std::move(m), false);
}

std::shared_ptr<Mesh> Primitives::torus(float radius, float tube, int segments, int sides) {
    Mesh m;
    addGrid(m, std::max(3, segments), std::max(3, sides), [&](float u, float v) {
        // a runs around the ring and b around the tube, whose centre line lies at radius; the
        // outer edge is therefore at radius + tube.
        const float a = 2 * kPi * u, b = 2 * kPi * v;
        const Vector3 ring(std::cos(a), 0, std::sin(a));
        const Vector3 n = ring * std::cos(b) + Vector3(0, std::sin(b), 0);
        return SurfacePoint{ring * radius + n * tube, n};
    });
    return finish(std::move(m));
}

std::shared_ptr<Mesh> Primitives::fromRecipe(const nlohmann::json& recipe, std::string& error) {
    using nlohmann::json;
    // A bare name is wrapped first, so "Sphere" and {"primitive": "Sphere"} reach the same cache
    // entry.
    const json obj = recipe.is_string() ? json{{"primitive", recipe}} : recipe;
    if (!obj.is_object() || !obj.contains("primitive") || !obj["primitive"].is_string()) {
        error = "expected a primitive name or {\"primitive\": name, ...}";
        return nullptr;
    }
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    // Members are sorted in the dump, so their order in the recipe does not matter. Values are
    // compared as text: 1 and 1.0, or a default left out and one written out, make separate
    // entries.
    const std::string key = obj.dump();
    {
        // Held for the lookup only, so building a large mesh does not block other threads. A hit
        // returns the cached object itself, and edits to it reach every user of that recipe.
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    auto num = [&](const char* name, float fallback) {
        return obj.contains(name) && obj[name].is_number() ? obj[name].get<float>() : fallback;
    };
    auto vec = [&](Vector3 fallback) {
        if (!obj.contains("size")) return fallback;
        const auto& s = obj["size"];
        if (s.is_number()) return Vector3(s.get<float>());
        // A short array leaves the remaining axes at the fallback: [2] over a fallback of 1 gives
        // (2, 1, 1).
        Vector3 out = fallback;
        if (s.is_array())
            for (size_t i = 0; i < std::min<size_t>(3, s.size()); ++i)
                if (s[i].is_number()) out[int(i)] = s[i].get<float>();
        return out;
    };
    const std::string name = obj["primitive"].get<std::string>();
    const int segments = int(num("segments", 0));
    auto seg = [&](int fallback) { return segments > 0 ? segments : fallback; };
    std::shared_ptr<Mesh> mesh;
    // Secondary counts derive from the main one: 24 slices give a sphere 16 stacks and 32 segments
    // give a torus 10 sides, neither dropping below 8.
    if (name == "Cube" || name == "Box") mesh = box(vec(Vector3(1.f)));
    else if (name == "RoundedBox" || name == "RoundedCube") mesh = roundedBox(vec(Vector3(1.f)), num("radius", 0.1f), seg(4));
    else if (name == "Sphere") mesh = sphere(num("radius", 0.5f), seg(24), std::max(8, seg(24) * 2 / 3));
    else if (name == "Capsule") mesh = capsule(num("radius", 0.5f), num("height", 2.f), seg(24));
    else if (name == "Cylinder") mesh = cylinder(num("radius", 0.5f), num("height", 2.f), seg(24));
    else if (name == "Cone") mesh = cone(num("radius", 0.5f), num("height", 1.f), seg(24));
    else if (name == "Plane") {
        const Vector3 s = vec(Vector3(10.f, 10.f, 10.f));
        // The second size value becomes the depth along z: [4, 6] gives 4 along x and 6 along z,
        // and a third value is ignored.
        mesh = plane({s.x, s.y}, seg(1));
    } else if (name == "Quad") {
        const Vector3 s = vec(Vector3(1.f));
        mesh = quad({s.x, s.y});
    } else if (name == "Torus") mesh = torus(num("radius", 0.5f), num("tube", 0.15f), seg(32), std::max(8, seg(32) / 3));
    else {
        error = "unknown primitive \"" + name + "\"";
        return nullptr;
    }
    // The path holds just the kind, so spheres of different radius share it; source keeps the
    // parameters.
    mesh->setPath("Builtin/" + name);
    mesh->source = recipe;
    std::lock_guard lock(mutex);
    // If another thread stored the same recipe meanwhile, emplace() keeps that entry and this mesh
    // is discarded, so both callers get one object.
    return cache.emplace(key, mesh).first->second;
}

} // namespace vr

