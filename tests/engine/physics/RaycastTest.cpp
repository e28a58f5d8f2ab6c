/*
 * Checks what physics ray queries report: which colliders are hit, in what order, and with what
 * point, normal and distance. One fixture lays out a row of boxes before each test, and a
 * parameter table varies mask, trigger handling and ray length over it; a second table shoots at a
 * single capsule turned along each axis. Most expected numbers follow from the geometry, as the
 * ray's start minus the near face of the shape.
 */
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace vr::test {
namespace {

// A row of boxes along +z at z = 2, 4, 6, 8 on different layers, one of them a trigger, and a
// ground plane below.
class Rays : public PhysicsTest {
protected:
    void SetUp() override {
        // The plane lies 1 m below rays that run along z at y = 0, parallel to it, so it stays out
        // of their results even when the mask lets in every layer.
        make("Ground", {0, -1, 0}, "Ground")->addComponent<PlaneCollider>();
        // Unit boxes reach half a metre from their centres, so the near faces of the row are at z
        // = 1.5, 3.5, 5.5 and 7.5.
        box(make("Wall", {0, 0, 2}, "Default"));
        box(make("Door", {0, 0, 4}, "Widget"), Vector3(1.f), true);
        box(make("Foe", {0, 0, 6}, "Enemy"));
        box(make("Hidden", {0, 0, 8}, "Ignore Raycast"));
    }
    // Keeps the order of the hits, so comparing the result with a list also demands that
    // raycastAll returns the nearest first.
    static std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.gameObject()->name());
        return out;
    }
};

struct RayCase {
    const char* name;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    float distance;
    std::vector<std::string> hits;
};

class RayMasks : public Rays, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMasks, AllHitsFollowMaskTriggersAndDistance) {
    const RayCase& c = GetParam();
    EXPECT_EQ(names(Physics::raycastAll({0, 0, 0}, {0, 0, 1}, c.distance, c.mask, c.triggers)), c.hits);
}

// The short ray of 3.6 reaches the faces at 1.5 and 3.5 but ends before the one at 5.5, so a box
// counts once its near face is in range, though its centre is not. The lambda turns each case's
// name into part of the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayMasks,
    ::testing::Values(
        RayCase{"DefaultLayersSkipIgnoreRaycast", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide,
                Physics::kInfinity, {"Wall", "Door", "Foe"}},
        RayCase{"Everything", Layers::kEverything, QueryTriggerInteraction::Collide, 100.f, {"Wall", "Door", "Foe", "Hidden"}},
        RayCase{"TriggersIgnored", Layers::kEverything, QueryTriggerInteraction::Ignore, 100.f, {"Wall", "Foe", "Hidden"}},
        RayCase{"EnemyOnly", Layers::mask("Enemy"), QueryTriggerInteraction::Collide, 100.f, {"Foe"}},
        RayCase{"TwoLayers", Layers::mask("Enemy", "Widget"), QueryTriggerInteraction::Collide, 100.f, {"Door", "Foe"}},
        RayCase{"ShortRay", Layers::kEverything, QueryTriggerInteraction::Collide, 3.6f, {"Wall", "Door"}},
        RayCase{"NothingInMask", Layers::mask("Boss"), QueryTriggerInteraction::Collide, 100.f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rays, FirstHitGivesPointNormalDistanceAndCollider) {
    // The direction has length 2 on purpose: the distance must still come out as 1.5 m, not 0.75,
    // so it is measured in metres and not in multiples of the given vector.
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 2}, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name(), "Wall");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-4f);
    EXPECT_EQ(hit->collider(), hit->gameObject()->getComponent<BoxCollider>());

    // From y = 5 down to the plane at y = -1 is 6 m.
    auto down = Physics::raycast({3, 5, 0}, {0, -1, 0}, 100.f, Layers::mask("Ground"));
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 6.f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.f, 1e-4f);
}

// A zero direction, a negative length, a NaN length and a NaN origin must each give an empty
// result. The same ray with good values would hit the wall, so a miss here comes from the bad
// argument.
TEST_F(Rays, BadRaysFindNothing) {
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, -1.f));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
    EXPECT_FALSE(Physics::raycast({std::nanf(""), 0, 0}, {0, 0, 1}));
}

TEST_F(Rays, QueriesSeeMovesMadeThisFrameAndNameTheChildColliderOfABody) {
    SceneObject* wall = make("Mover", {0, 0, -20});
    box(wall);
    // No frame runs between this move and the query, so the query itself has to pick up the new
    // transform. The box now spans z = 0.5 to 1.5, in front of the wall; with a stale position the
    // wall would be hit instead.
    wall->transform().setPosition({0, 0, 1.f});
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), wall);

    // A body with two solid children: the hit names the child that was struck.
    SceneObject* rig = make("Rig", {5, 0, 0});
    body(rig, true);
    SceneObject* left = SceneObject::create("Left", &rig->transform());
    left->transform().setLocalPosition({0, 0, 2});
    box(left);
    SceneObject* right = SceneObject::create("Right", &rig->transform());
    right->transform().setLocalPosition({0, 0, 4});
    box(right, Vector3(2.f));
    // At x = 5 the ray passes clear of the row from SetUp. The near faces are at 2 - 0.5 = 1.5 for
    // the left box and 4 - 1 = 3 for the right one, which is twice as large.
    auto all = Physics::raycastAll({5, 0, 0}, {0, 0, 1}, 10.f, Layers::kEverything);
    EXPECT_EQ(names(all), (std::vector<std::string>{"Left", "Right"}));
    // A failed EXPECT lets the test go on, so this ASSERT is what guards the indexing of all[1]
    // below.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].rigidbody(), rig->getComponent<Rigidbody>());
    EXPECT_NEAR(all[1].distance, 3.f, 1e-3f);
}

// A capsule of radius 0.5 and height 3 at the origin, lying along its direction; rays come at
// it from 5 m away along each axis.
struct CapsuleRay {
    const char* name;
    int direction;
    // Also sets the aim: the test shoots along -from, through the capsule's centre at the origin.
    Vector3 from;
    float distance; // 5 - 1.5 along the capsule's length, 5 - 0.5 across it
};

class CapsuleRays : public PhysicsTest, public ::testing::WithParamInterface<CapsuleRay> {};

TEST_P(CapsuleRays, HitAtTheEndAlongItsLengthAndAtTheRadiusAcross) {
    const CapsuleRay& c = GetParam();
    SceneObject* o = make("Log", {0, 0, 0});
    capsule(o, 0.5f, 3.f)->setDirection(c.direction);
    auto hit = Physics::raycast(c.from, -c.from, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // A dot product of 1 means that the normal points straight back at the ray's start, as it
    // should both at the tip of a round end and on the side.
    EXPECT_NEAR(glm::dot(hit->normal, glm::normalize(c.from)), 1.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, CapsuleRays,
    ::testing::Values(CapsuleRay{"AlongXFromTheEnd", CapsuleCollider::X, {5, 0, 0}, 3.5f},
                      CapsuleRay{"AlongXFromTheSide", CapsuleCollider::X, {0, 0, 5}, 4.5f},
                      CapsuleRay{"AlongXFromAbove", CapsuleCollider::X, {0, 5, 0}, 4.5f},
                      CapsuleRay{"AlongZFromTheEnd", CapsuleCollider::Z, {0, 0, -5}, 3.5f},
                      CapsuleRay{"AlongZFromTheSide", CapsuleCollider::Z, {5, 0, 0}, 4.5f},
                      CapsuleRay{"UprightFromAbove", CapsuleCollider::Y, {0, 5, 0}, 3.5f},
                      CapsuleRay{"UprightFromTheSide", CapsuleCollider::Y, {0, 0, 5}, 4.5f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vr::test
