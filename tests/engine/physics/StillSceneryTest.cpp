#include <functional>
#include <ostream>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace vr::test {
namespace {

// The world reads a collider's pose and scale only after a move on its object or above, and
// leaves an awake object's broad-phase box to the step. Each way a standing trigger can be
// changed after many still steps must still reach the world: the change brings the trigger
// onto a resting kinematic probe, which enters at the next step.
struct StillChange {
    const char* name;
    std::function<void(SceneObject& holder, SceneObject& gate, BoxCollider& box)> change;
};

void PrintTo(const StillChange& c, std::ostream* os) { *os << c.name; }

class StillScenery : public PhysicsTest, public ::testing::WithParamInterface<StillChange> {};

TEST_P(StillScenery, AChangeAfterStillStepsReachesTheWorld) {
    SceneObject* probe = make("Probe", {0, 0, 0});
    capsule(probe);
    body(probe, true);
    SceneObject* top = make("Top", {0, 0, 0});
    SceneObject* holder = SceneObject::create("Holder", &top->transform());
    holder->transform().setLocalPosition({0, 0, 10});
    SceneObject* gate = SceneObject::create("Gate", &holder->transform());
    BoxCollider* b = box(gate, Vector3(1.f), true);
    ContactLog* seen = log(gate);
    frames(30);
    ASSERT_TRUE(seen->events.empty());
    GetParam().change(*holder, *gate, *b);
    frames(1);
    EXPECT_EQ(seen->events, std::vector<std::string>{"TE:Probe"}) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(PhysicsTest, StillScenery,
                         ::testing::Values(StillChange{"its object moves",
                                                       [](SceneObject&, SceneObject& g, BoxCollider&) {
                                                           g.transform().setPosition({0, 0, 0});
                                                       }},
                                           StillChange{"an object above moves",
                                                       [](SceneObject& h, SceneObject&, BoxCollider&) {
                                                           h.transform().parent()->setPosition({0, 0, -10});
                                                       }},
                                           StillChange{"its centre moves",
                                                       [](SceneObject&, SceneObject&, BoxCollider& b) {
                                                           b.setCenter({0, 0, -10});
                                                       }},
                                           StillChange{"it grows",
                                                       [](SceneObject&, SceneObject&, BoxCollider& b) {
                                                           b.setSize({1, 1, 21});
                                                       }},
                                           StillChange{"an object above grows",
                                                       [](SceneObject& h, SceneObject&, BoxCollider&) {
                                                           h.transform().parent()->setLocalScale({1, 1, 0.01f});
                                                       }}),
                         [](const ::testing::TestParamInfo<StillChange>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// A kinematic body moved between steps is seen by a query at once, though the step would
// re-box it itself.
TEST_F(PhysicsTest, AQueryBetweenStepsSeesAMovedBodyAndItsRider) {
    SceneObject* cart = make("Cart", {0, 0, -20});
    body(cart, true);
    box(cart);
    SceneObject* flag = SceneObject::create("Flag", &cart->transform());
    flag->transform().setLocalPosition({3, 0, 0});
    box(flag, Vector3(1.f), true);
    frames(5);
    cart->transform().setPosition({0, 0, 5});
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), cart);
    auto rider = Physics::raycast({3, 0, 0}, {0, 0, 1}, 100.f, Layers::kEverything, QueryTriggerInteraction::Collide);
    ASSERT_TRUE(rider);
    EXPECT_EQ(rider->gameObject(), flag);
}

} // namespace
} // namespace vr::test
