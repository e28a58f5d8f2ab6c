#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace vr::test {
namespace {

// A level on a raised floor with a coin, then a level on the ground with a gem where the coin
// was.
constexpr const char* kOldLevel = R"({
  "name": "OldLevel",
  "children": [
    {"name": "Floor", "layer": "Ground", "position": [0, 2, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Coin", "position": [0, 4, 5], "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "Barrel", "position": [3, 3, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}
  ]
})";
constexpr const char* kNewLevel = R"({
  "name": "NewLevel",
  "children": [
    {"name": "Ground", "layer": "Ground", "components": [{"type": "PlaneCollider"}]},
    {"name": "Gem", "position": [0, 4, 5], "components": [{"type": "BoxCollider", "isTrigger": true}]}
  ]
})";

// One world serves the whole run: replacing the scene (clearing all but the persistent roots)
// must leave none of the old scene's colliders, bodies or contacts behind.
TEST_F(PhysicsTest, ReplacedSceneLeavesNothingBehindForThePersistentObjects) {
    SceneObject* player = make("Player", {0, 4, 5});
    player->setPersistent(true);
    capsule(player);
    body(player, true);
    ContactLog* playerSees = log(player);
    SceneObject* crate = make("Crate", {0, 3, 0});
    crate->setPersistent(true);
    box(crate);
    Rigidbody* rb = body(crate, false);
    ContactLog* crateSees = log(crate);
    Template::fromJson(kOldLevel, "OldLevel.prefab")->instantiate();
    frames(240);
    ASSERT_FALSE(playerSees->events.empty());
    ASSERT_FALSE(crateSees->events.empty());
    ASSERT_EQ(playerSees->events.front(), "TE:Coin");
    ASSERT_EQ(crateSees->events.front(), "CE:Floor");
    ASSERT_TRUE(rb->isSleeping());

    playerSees->events.clear();
    crateSees->events.clear();
    engine.scene().clear(true);
    Template::fromJson(kNewLevel, "NewLevel.prefab")->instantiate();
    frames(1);
    EXPECT_EQ(playerSees->events, std::vector<std::string>{"TE:Gem"});
    PhysicsWorld* world = PhysicsWorld::current();
    EXPECT_EQ(world->colliderCount(), 4u);
    EXPECT_EQ(world->bodyCount(), 2u);
    EXPECT_EQ(Physics::raycastAll({3, 10, 0}, {0, -1, 0}, 20.f).size(), 1u); // the new ground only

    // The crate slept on the old floor: it wakes, falls and lands on the new ground.
    frames(90);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    ASSERT_FALSE(crateSees->events.empty());
    EXPECT_EQ(crateSees->events.front(), "CE:Ground");
    auto namesOld = [](const std::string& e) {
        return e.ends_with(":Coin") || e.ends_with(":Floor") || e.ends_with(":Barrel");
    };
    EXPECT_TRUE(std::none_of(playerSees->events.begin(), playerSees->events.end(), namesOld));
    EXPECT_TRUE(std::none_of(crateSees->events.begin(), crateSees->events.end(), namesOld));
}

} // namespace
} // namespace vr::test
