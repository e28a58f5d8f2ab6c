/*
 * Checks the generated meshes: their sizes, normals and index ranges, the winding of their
 * triangles, merging, building from JSON recipes, and whether they are closed. shapes() supplies
 * one of each kind with its expected size, and several tests loop over that table. Winding and
 * closedness are worked out from the triangles themselves, so they test the geometry rather than
 * what the mesh says of itself.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "engine/render/Primitives.h"

using namespace vr;

namespace {

struct Shape {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    // Full extent along each axis, not half. A flat shape has 0 on the axis it lacks.
    Vector3 size;
};

std::vector<Shape> shapes() {
    return {
        {"box", Primitives::box({1, 2, 3}), {1, 2, 3}},
        {"rounded box", Primitives::roundedBox({2, 1, 1}, 0.2f), {2, 1, 1}},
        {"sphere", Primitives::sphere(0.5f), {1, 1, 1}},
        {"capsule", Primitives::capsule(0.5f, 2.f), {1, 2, 1}},
        {"cylinder", Primitives::cylinder(0.5f, 2.f), {1, 2, 1}},
        {"cone", Primitives::cone(0.5f, 1.f), {1, 1, 1}},
        {"plane", Primitives::plane({10, 4}), {10, 0, 4}},
        {"quad", Primitives::quad({2, 1}), {2, 1, 0}},
        {"torus", Primitives::torus(0.5f, 0.15f), {1.3f, 0.3f, 1.3f}},
    };
}

TEST(Primitives, AreWellFormedWithTheirSizes) {
    for (const auto& s : shapes()) {
        const Mesh& m = *s.mesh;
        SCOPED_TRACE(s.name);
        ASSERT_FALSE(m.indices.empty());
        EXPECT_EQ(m.indices.size() % 3, 0u);
        // An assertion, not an expectation, so a bad index ends the test here.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (const auto& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
            EXPECT_GE(v.uv.x, 0.f);
            EXPECT_LE(v.uv.x, 1.f);
        }
        const Vector3 size = m.bounds().size();
        // The slack allows for round shapes built from flat segments, which can fall a little
        // short of the true radius.
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], s.size[a], 0.02f) << "axis " << a;
        EXPECT_NEAR(glm::length(m.bounds().center()), 0.f, 1e-3f);
    }
}

TEST(Primitives, FrontFacesWindClockwiseAroundTheirNormals) {
    // cross(b - a, c - a) must point out of the surface, or back-face culling eats the mesh.
    for (const auto& s : shapes()) {
        const Mesh& m = *s.mesh;
        int wrong = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& c = m.vertices[m.indices[i + 2]];
            const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
            // The summed vertex normals stand for the outward side. A triangle with no area gives
            // 0 and counts as wrong too.
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << s.name;
    }
}

TEST(Primitives, MergedMeshesKeepWindingThroughMirrors) {
    Mesh merged;
    merged.append(*Primitives::box(), math::trs({2, 0, 0}, Quaternion(1, 0, 0, 0), {1, 1, 1}));
    // The negative x scale mirrors the sphere, which reverses its winding unless append() swaps
    // the indices back. The Quaternion takes w first, so (1, 0, 0, 0) is no rotation.
    merged.append(*Primitives::sphere(), math::trs({-2, 0, 0}, Quaternion(1, 0, 0, 0), {-1, 2, 1}), Color{1, 0, 0, 1});
    EXPECT_EQ(merged.vertices.size(), Primitives::box()->vertices.size() + Primitives::sphere()->vertices.size());
    // The sphere's centre is at -2 with radius 0.5, giving -2.5, and the box reaches 2 + 0.5. The
    // y scale of 2 makes the sphere 2 high.
    EXPECT_NEAR(merged.bounds().min.x, -2.5f, 1e-3f);
    EXPECT_NEAR(merged.bounds().max.x, 2.5f, 1e-3f);
    EXPECT_NEAR(merged.bounds().size().y, 2.f, 1e-3f);
    EXPECT_EQ(merged.vertices.back().color, (Color{1, 0, 0, 1}));
    for (size_t i = 0; i < merged.indices.size(); i += 3) {
        const auto& a = merged.vertices[merged.indices[i]];
        const auto& b = merged.vertices[merged.indices[i + 1]];
        const auto& c = merged.vertices[merged.indices[i + 2]];
        ASSERT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal + b.normal + c.normal),
                  0.f);
    }
}

TEST(Primitives, RecipesAreCachedAndBadOnesExplained) {
    std::string error;
    auto a = Primitives::fromRecipe(Json::parse(R"({"primitive": "RoundedBox", "size": [1, 2, 1], "radius": 0.2})"), error);
    auto b = Primitives::fromRecipe(Json::parse(R"({"primitive": "RoundedBox", "size": [1, 2, 1], "radius": 0.2})"), error);
    ASSERT_TRUE(a);
    // Compares pointers, not contents: two equal recipes must return the very same mesh.
    EXPECT_EQ(a, b); // one mesh, so every user batches together
    EXPECT_NEAR(a->bounds().size().y, 2.f, 1e-3f);
    // A bare name is accepted as well as an object with parameters.
    EXPECT_TRUE(Primitives::fromRecipe("Sphere", error));
    EXPECT_FALSE(Primitives::fromRecipe("Teapot", error));
    EXPECT_NE(error.find("Teapot"), std::string::npos);
    EXPECT_FALSE(Primitives::fromRecipe(Json::array({1, 2}), error));
}

} // namespace

namespace {

// A solid has every directed edge matched by the same edge the other way round (positions,
// since seams repeat vertices).
bool isWatertight(const Mesh& m) {
    // Vertices are matched by position on a grid of 0.0001, since seam vertices share a place but
    // have different indices.
    auto key = [&](uint32_t i) {
        const Vector3 p = glm::round(m.vertices[i].position * 1e4f);
        return std::tuple(int(p.x), int(p.y), int(p.z));
    };
    std::map<std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const auto a = key(m.indices[t + size_t(e)]), b = key(m.indices[t + size_t((e + 1) % 3)]);
            // An edge whose ends fall on one point, as at the pole of a sphere, has no direction
            // to match and is skipped.
            if (a != b) ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        // Counts must agree as well: if a to b occurs twice and b to a once, one side is still
        // open.
        if (back == edges.end() || back->second != count) return false;
    }
    return true;
}

} // namespace

TEST(Primitives, SolidsAreMarkedClosedAndStaySoWhenMerged) {
    for (const auto& s : shapes()) {
        // The flag is checked against the geometry, and below against the known open shapes, so a
        // wrong flag and a leaky mesh cannot cancel out.
        EXPECT_EQ(s.mesh->closed, isWatertight(*s.mesh)) << s.name;
        const bool open = std::string(s.name) == "plane" || std::string(s.name) == "quad";
        EXPECT_EQ(s.mesh->closed, !open) << s.name;
    }
    Mesh merged;
    merged.append(*Primitives::box());
    merged.append(*Primitives::sphere(), glm::translate(Matrix4(1.f), Vector3(3, 0, 0)));
    EXPECT_TRUE(merged.closed);
    // One open part makes the whole mesh open, whatever was merged before it.
    merged.append(*Primitives::quad());
    EXPECT_FALSE(merged.closed);
}
