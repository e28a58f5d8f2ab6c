#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Mesh.h"

namespace vr {

// Procedural meshes, centred on the origin, y up. Sizes are full sizes (a unit box spans
// -0.5..0.5). Shared built-ins are cached so every user of one shape batches together.
class Primitives {
public:
    static std::shared_ptr<Mesh> box(Vector3 size = Vector3(1.f));
    static std::shared_ptr<Mesh> roundedBox(Vector3 size = Vector3(1.f), float radius = 0.1f, int segments = 4);
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
    // Along y; height is the full height, caps included.
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.f, int slices = 24, int capStacks = 8);
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.f, int slices = 24);
    // Base at -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.f, int slices = 24);
    // In the xz plane, facing +y.
    static std::shared_ptr<Mesh> plane(Vector2 size = Vector2(10.f), int subdivisions = 1);
    // In the xy plane, facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> quad(Vector2 size = Vector2(1.f));
    // Lies in the xz plane around y.
    static std::shared_ptr<Mesh> torus(float radius = 0.5f, float tube = 0.15f, int segments = 32, int sides = 12);

    // "Cube", "Box", "RoundedBox", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad",
    // "Torus" with default sizes, or an object {"primitive": name, "size": [..], "radius": r,
    // "height": h, "tube": t, "segments": n}. Cached per distinct recipe. Null plus `error` when
    // the recipe is not understood.
    static std::shared_ptr<Mesh> fromRecipe(const nlohmann::json& recipe, std::string& error);
};

} // namespace vr
