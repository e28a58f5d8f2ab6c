/*
 * Exercises scenery components on a bare engine, without a level, player or controller. Objects
 * are built in code, contacts are delivered by calling the trigger handlers, and time passes
 * through engine.frame(). The last test goes through template loading instead, to see how numbers
 * out of range are replaced.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/runner/ColliderOverlapChecker.h"
#include "game/runner/CombineMesh.h"
#include "game/runner/JumpTriggerEntity.h"
#include "game/runner/MovePathObj.h"
#include "game/runner/SmokeTrigger.h"
#include "game/runner/SpringPlateEntity.h"
#include "game/runner/StairWay.h"
#include "game/runner/TestingRunningAnim.h"
#include "tests/support/LogCapture.h"

namespace {

class TrackScenery : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each one starts with an engine and scene of its
    // own.
    vr::Engine engine;
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame();
    }
    // The layer's name doubles as the object's name.
    vr::BoxCollider* ColliderOn(const char* layer) {
        vr::SceneObject* o = vr::SceneObject::create(layer);
        o->setLayer(vr::Layers::nameToLayer(layer));
        return o->addComponent<vr::BoxCollider>();
    }
};

TEST_F(TrackScenery, APathObjectLandsOnEachPointAndLoops) {
    vr::SceneObject* mover = vr::SceneObject::create("Mover");
    vr::SceneObject* pts = vr::SceneObject::create("Points", &mover->transform());
    // The mover starts at the origin, so its first leg is one unit along z and the second one unit
    // along x. The points are created as its children, and would travel with it if they were not
    // detached.
    const vr::Vector3 corners[] = {{0, 0, 1}, {1, 0, 1}};
    for (vr::Vector3 c : corners)
        vr::SceneObject::create("P", &pts->transform())->transform().setPosition(c);
    auto* path = mover->addComponent<MovePathObj>();
    path->pointsParent = &pts->transform();
    path->moveSpeed = 3; // 0.05 u a frame: lands exactly on the first point after 20 frames
    frames(1);
    EXPECT_EQ(pts->transform().parent(), nullptr) << "the points leave the moving object";
    float maxZ = 0;
    // At 0.05 units a frame, 60 frames cover three units: to the first point, to the second and
    // back. The small excess in the limits allows for rounding only.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        maxZ = std::max(maxZ, mover->transform().position().z);
        EXPECT_LE(mover->transform().position().x, 1.0001f);
    }
    EXPECT_LE(maxZ, 1.0001f) << "never past a point";
    // After many more rounds the index must still name one of the two points.
    frames(200);
    EXPECT_GE(path->index(), 0);
    EXPECT_LT(path->index(), 2);
}

TEST_F(TrackScenery, APathObjectWithoutPointsStaysPut) {
    vr::SceneObject* mover = vr::SceneObject::create("Mover");
    mover->transform().setPosition({4, 0, 7});
    // No pointsParent is set. At this speed 30 frames would carry it 2.5 units, so any movement
    // would show.
    mover->addComponent<MovePathObj>()->moveSpeed = 5;
    frames(30);
    EXPECT_EQ(mover->transform().position(), vr::Vector3(4, 0, 7));
}

TEST_F(TrackScenery, CombineMeshMergesItsChildrenInItsOwnSpace) {
    vr::SceneObject* fence = vr::SceneObject::create("Fence");
    // Moved off the origin so that the two spaces differ: the posts sit at local x 0 and 2, and a
    // box reaches 0.5 further, giving 2.5 locally but 12.5 in the world.
    fence->transform().setPosition({10, 0, 0});
    for (float x : {0.f, 2.f}) {
        vr::SceneObject* post = vr::SceneObject::create("Post", &fence->transform());
        post->transform().setLocalPosition({x, 0, 0});
        post->addComponent<vr::MeshRenderer>()->setMesh(vr::Primitives::box());
    }
    // Added after the posts, because merging happens at once: the mesh is checked below without a
    // frame in between.
    auto* combine = fence->addComponent<CombineMesh>();
    const auto boxMesh = vr::Primitives::box();
    const vr::Mesh& box = *boxMesh;
    ASSERT_TRUE(combine->mesh());
    const vr::Mesh& merged = *combine->mesh();
    EXPECT_EQ(merged.vertices.size(), 2 * box.vertices.size());
    EXPECT_EQ(merged.indices.size(), 2 * box.indices.size());
    // Indices of the second box must be raised by the vertex count of the first, or its triangles
    // would be drawn from the first box's vertices.
    EXPECT_EQ(merged.indices[box.indices.size()], box.indices[0] + box.vertices.size()) << "second part offset";
    EXPECT_NEAR(merged.bounds().max.x, 2.5f, 1e-4f) << "in the fence's space, not the world's";
    for (int i = 0; i < fence->transform().childCount(); ++i)
        EXPECT_FALSE(fence->transform().child(i)->gameObject()->activeSelf());
    EXPECT_EQ(fence->getComponent<vr::MeshRenderer>()->mesh(), combine->mesh());
}

TEST_F(TrackScenery, TheOverlapCheckerKeepsEachColliderOfItsLayersOnce) {
    vr::SceneObject* area = vr::SceneObject::create("Area");
    auto* checker = area->addComponent<ColliderOverlapChecker>();
    // A bit mask with one bit per layer, not a layer number.
    checker->checkLayer = 1u << vr::Layers::nameToLayer("Player");
    // The checker brings its own body; the test adds none. It is kinematic, so forces do not move
    // the area.
    ASSERT_TRUE(area->getComponent<vr::Rigidbody>());
    EXPECT_TRUE(area->getComponent<vr::Rigidbody>()->isKinematic());
    vr::BoxCollider* player = ColliderOn("Player");
    vr::BoxCollider* enemy = ColliderOn("Enemy");
    checker->onTriggerEnter(*player);
    checker->onTriggerEnter(*player);
    // Three contacts leave one entry: the repeat is a duplicate and the enemy's layer is not in
    // the mask.
    checker->onTriggerEnter(*enemy);
    EXPECT_EQ(checker->overlapCollidersCount(), 1);
    player->gameObject()->destroy();
    frames(1);
    EXPECT_EQ(checker->overlapCollidersCount(), 0) << "a destroyed collider is not kept";
}

TEST_F(TrackScenery, DustPuffsAreThrottledAndGoAway) {
    vr::SceneObject* feet = vr::SceneObject::create("Feet");
    // The effect to copy, itself a child of the feet. It is switched off in the first frame so
    // that only its copies show.
    vr::SceneObject* fx = vr::SceneObject::create("Dust", &feet->transform());
    auto* smoke = feet->addComponent<SmokeTrigger>();
    smoke->fxpref = fx;
    frames(1);
    EXPECT_FALSE(fx->activeSelf());
    vr::BoxCollider* ground = ColliderOn("Ground");
    // Counts live puffs among the scene's root objects by the start of their name. The pattern
    // hangs below the feet and so is not counted, nor is a puff already marked as destroyed.
    auto puffs = [&] {
        int n = 0;
        for (const auto& o : engine.scene().roots())
            n += o->name().find("Dust") == 0 && !o->destroyed();
        return n;
    };
    smoke->onTriggerEnter(*ground);
    smoke->onTriggerEnter(*ground);
    EXPECT_EQ(puffs(), 1);
    // A third of a second is enough for the next puff to be allowed, yet the first is still there,
    // hence two.
    frames(20);
    smoke->onTriggerEnter(*ground);
    EXPECT_EQ(puffs(), 2);
    frames(200);
    EXPECT_EQ(puffs(), 0);
}

// A template's unusable number goes back to the default, with one warning naming it.
TEST_F(TrackScenery, UnusableNumbersFallBackToTheirDefaults) {
    struct Case {
        const char* type;
        const char* field;
        // Reads the field back from the finished object, as each row has a different component
        // type.
        std::function<float(vr::SceneObject*)> read;
        float fallback;
    };
    const Case cases[] = {
        {"JumpTriggerEntity", "winPower",
         [](vr::SceneObject* o) { return o->getComponent<JumpTriggerEntity>()->winPower; }, 25},
        {"SpringPlateEntity", "power", [](vr::SceneObject* o) { return o->getComponent<SpringPlateEntity>()->power; },
         25},
        {"MovePathObj", "moveSpeed", [](vr::SceneObject* o) { return o->getComponent<MovePathObj>()->moveSpeed; }, 1},
        {"StairWay", "fallDownSpeed", [](vr::SceneObject* o) { return o->getComponent<StairWay>()->fallDownSpeed; }, 3},
        {"TestingRunningAnim", "onEndDelayTime",
         [](vr::SceneObject* o) { return o->getComponent<TestingRunningAnim>()->onEndDelayTime; }, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new capture for each row, set up before the template is parsed, so warnings from
        // parsing and from the first frame are both counted, and for this row alone.
        vr::test::LogCapture log;
        const std::string json =
            std::string(R"({"name": "Bad", "components": [{"type": ")") + c.type + R"(", ")" + c.field + R"(": -4}]})";
        auto tpl = vr::Template::fromJson(json, "bad.prefab");
        ASSERT_TRUE(tpl);
        vr::SceneObject* o = tpl->instantiate();
        frames(1);
        EXPECT_FLOAT_EQ(c.read(o), c.fallback);
        int warnings = 0;
        // Any line naming the field counts, so a second message about the same number would fail
        // the test.
        for (const std::string& line : log.all())
            warnings += line.find(c.field) != std::string::npos;
        EXPECT_EQ(warnings, 1);
    }
}

} // namespace
