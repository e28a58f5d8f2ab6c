/*
 * Builds small levels of box pieces under one root, merges them with StaticBatching::combine or a
 * StaticBatchRoot, and inspects the resulting renderers. Opaque pieces that match in material
 * settings, layer and shadow flag merge whatever their colour: colours and placement go into one
 * new mesh, and the pieces' own renderers are switched off. A piece without a partner is left as
 * it was. combine returns just the new renderers, so the tests watch the originals through the
 * pointers add gave them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/StaticBatchRoot.h"
#include "engine/render/StaticBatching.h"

using namespace vr;

namespace {

class StaticBatchingTest : public ::testing::Test {
protected:
    StaticBatchingTest() {
        root = SceneObject::create("Level");
        // With the root at x = 10, local and world positions differ, so bounds taken from local
        // positions would fail the checks.
        root->transform().setPosition({10, 0, 0});
        grass->setFloat("_Glossiness", 0.3f); // not just another colour
    }
    MeshRenderer* add(const std::shared_ptr<Material>& m, Vector3 at, Transform* parent = nullptr) {
        auto* o = SceneObject::create("Piece", parent ? parent : &root->transform());
        o->transform().setLocalPosition(at);
        auto* r = o->addComponent<MeshRenderer>();
        r->setMesh(box);
        r->setSharedMaterial(m);
        return r;
    }

    Engine engine;
    SceneObject* root;
    std::shared_ptr<Mesh> box = Primitives::box();
    std::shared_ptr<Material> stone = Material::create(ShaderPreset::Lit, Color::fromHex(0xF7F3EA)),
                              grass = Material::create(ShaderPreset::Lit, Color::fromHex(0x8FD694)),
                              glass = Material::create(ShaderPreset::Transparent, Color::fromHex(0x3DDC84, 0.5f));
};

TEST_F(StaticBatchingTest, PiecesSharingAMaterialBecomeOneMeshWhereTheyStood) {
    auto* a = add(stone, {0, 0, 0});
    auto* b = add(stone, {0, 0, 5}, &add(grass, {3, 0, 0})->transform()); // nested: world (13, 0, 5)
    add(grass, {-3, 0, 0});
    const auto made = StaticBatching::combine(*root);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(a->gameObject()->activeInHierarchy()); // the pieces' objects stay

    const MeshRenderer& combined = *made[0];
    EXPECT_EQ(combined.activeMaterial()->color(), Color{}); // the colour is in the vertices
    EXPECT_EQ(combined.mesh()->vertices.size(), 2 * box->vertices.size());
    EXPECT_EQ(combined.mesh()->indices.size(), 2 * box->indices.size());
    const Bounds world = combined.worldBounds();
    // The boxes are centred at x = 10 and 13 with half a unit to each side, so the merged bounds
    // run from 9.5 to 13.5; in z the farther one ends at 5 + 0.5.
    EXPECT_NEAR(world.min.x, 9.5f, 1e-4f);
    EXPECT_NEAR(world.max.x, 13.5f, 1e-4f);
    EXPECT_NEAR(world.max.z, 5.5f, 1e-4f);
    EXPECT_EQ(made[1]->activeMaterial()->getFloat("_Glossiness"), grass->getFloat("_Glossiness"));
}

TEST_F(StaticBatchingTest, ColoursOfEqualMaterialsGoIntoTheVertices) {
    add(stone, {0, 0, 0});
    add(stone, {2, 0, 0})->material().setColor(Color::fromHex(0xFF5A5F)); // an own, tinted copy
    const auto made = StaticBatching::combine(*root);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->activeMaterial()->color(), Color{});
    const Mesh& m = *made[0]->mesh();
    // The front and back vertices stand for the first and second piece, which relies on vertices
    // being appended in the order the pieces were added.
    EXPECT_EQ(m.vertices.front().color, stone->color());
    EXPECT_EQ(m.vertices.back().color, Color::fromHex(0xFF5A5F));
}

TEST_F(StaticBatchingTest, LoneOwnCopiesDifferentLayersOrShadowFlagsStayApart) {
    add(stone, {0, 0, 0});
    add(stone, {1, 0, 0})->material().setFloat("_Glossiness", 0.5f); // its own copy, drawn otherwise
    add(glass, {1, 0, 1});
    add(glass, {1, 0, 2}); // transparent pieces keep their own order
    add(stone, {2, 0, 0})->castShadows = false;
    add(stone, {3, 0, 0})->gameObject()->setLayer(5);
    auto* off = add(stone, {4, 0, 0});
    off->setEnabled(false);
    // If disabled renderers were collected, off would pair with the first stone piece, as both
    // share material, layer and shadow flag.
    EXPECT_TRUE(StaticBatching::combine(*root).empty());
    EXPECT_FALSE(off->enabled());
    EXPECT_EQ(root->getComponentsInChildren<MeshRenderer>().size(), 7u);
}

TEST_F(StaticBatchingTest, MirroredPiecesKeepTheirFacesOutward) {
    add(stone, {0, 0, 0});
    add(stone, {2, 0, 0})->transform().setLocalScale({-1, 1, 1});
    const auto made = StaticBatching::combine(*root);
    ASSERT_EQ(made.size(), 1u);
    const Mesh& m = *made[0]->mesh();
    // Scaling x by -1 reverses the winding of a triangle, so the merge has to turn the index order
    // round to match. The cross product of two edges follows the winding and must point the same
    // way as the vertex normal.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto &va = m.vertices[m.indices[i]], &vb = m.vertices[m.indices[i + 1]], &vc = m.vertices[m.indices[i + 2]];
        const Vector3 n = glm::cross(vb.position - va.position, vc.position - va.position);
        EXPECT_GT(glm::dot(n, va.normal), 0.f) << "triangle " << i / 3;
    }
}

TEST_F(StaticBatchingTest, ARootComponentMergesItsSubtreeOnItsFirstFrame) {
    auto* a = add(stone, {0, 0, 0});
    root->addComponent<StaticBatchRoot>();
    add(stone, {0, 0, 2}); // added after the component, before the frame: merged too
    EXPECT_TRUE(a->enabled());
    engine.frame();
    EXPECT_FALSE(a->enabled());
    const auto renderers = root->getComponentsInChildren<MeshRenderer>();
    // Two pieces plus the merged renderer, which comes last in the search; its vertex count shows
    // that both pieces went in.
    ASSERT_EQ(renderers.size(), 3u);
    EXPECT_EQ(renderers.back()->mesh()->vertices.size(), 2 * box->vertices.size());
}

} // namespace
