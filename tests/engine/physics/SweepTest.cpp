// Colliders carried back and forth through others: a pair touches exactly while the shapes
// overlap, however long the broad phase keeps the pair (it stretches moving boxes ahead).
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace vr::test {
namespace {

struct Sweep {
    const char* name;
    bool solidTarget;    // a static obstacle instead of a static trigger
    bool kinematicTarget; // the target rides a kinematic body of its own
    float step;          // metres a frame along z
};

void PrintTo(const Sweep& s, std::ostream* os) { *os << s.name; }

class Sweeps : public PhysicsTest, public ::testing::WithParamInterface<Sweep> {};

// A capsule of radius 0.5 and a unit box overlap while |z| < 1. Positions sit half a step off
// whole steps from -3, so at least 3 cm from that edge: beyond Bullet's contact threshold
// (2 % of the box's half diagonal, about 1.7 cm), within which shapes count as touching.
TEST_P(Sweeps, TouchesExactlyWhileOverlappingOnEveryPass) {
    const Sweep& s = GetParam();
    SceneObject* player = make("Player", {0, 0, -3}, "Player");
    capsule(player);
    body(player, true);
    SceneObject* target = make("Target", {0, 0, 0});
    box(target, Vector3(1.f), !s.solidTarget);
    if (s.kinematicTarget) body(target, true);
    ContactLog* seen = log(target);
    const std::string kind = s.solidTarget ? "C" : "T";

    // Two passes each way: -3 → 3 → -3 → 3 → -3.
    const int frameCount = static_cast<int>(std::round(24.f / s.step));
    int enters = 0, exits = 0;
    bool inside = false;
    float z = -3.f - s.step / 2;
    float direction = 1;
    for (int f = 0; f < frameCount; ++f) {
        z += direction * s.step;
        if (z * direction > 3.f) direction = -direction;
        player->transform().setPosition({0, 0, z});
        seen->events.clear();
        frames(1);
        const bool overlaps = std::abs(z) < 1.f;
        std::vector<std::string> want;
        if (overlaps) want.push_back(kind + (inside ? "S" : "E") + ":Player");
        else if (inside) want.push_back(kind + "X:Player");
        enters += overlaps && !inside;
        exits += inside && !overlaps;
        inside = overlaps;
        EXPECT_EQ(seen->events, want) << "frame " << f << " at z " << z;
        if (seen->events != want) return;
    }
    EXPECT_EQ(enters, 4);
    EXPECT_EQ(exits, 4);
}

INSTANTIATE_TEST_SUITE_P(Targets, Sweeps,
                         ::testing::Values(Sweep{"TriggerAtRunnerSpeed", false, false, 0.1f},
                                           Sweep{"TriggerAtDoubleSpeed", false, false, 0.2f},
                                           Sweep{"TriggerWalkedThrough", false, false, 0.06f},
                                           Sweep{"ObstacleAtRunnerSpeed", true, false, 0.1f},
                                           Sweep{"KinematicTriggerAtRunnerSpeed", false, true, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bullet skips a pair whose sides both sleep: a crate asleep inside a trigger is still in it.
TEST_F(PhysicsTest, CrateAsleepInsideATriggerStaysInIt) {
    SceneObject* ground = make("Ground", {0, 0, 0}, "Ground");
    ground->addComponent<PlaneCollider>();
    box(make("Zone", {0, 1, 0}), Vector3(4.f), true);
    SceneObject* crate = make("Crate", {0, 1, 0});
    box(crate);
    Rigidbody* rb = body(crate, false);
    ContactLog* seen = log(crate);
    frames(360);
    ASSERT_TRUE(rb->isSleeping());
    EXPECT_EQ(seen->count("TE"), 1);
    EXPECT_EQ(seen->count("TX"), 0);
    EXPECT_EQ(seen->count("CX"), 0);
    ASSERT_FALSE(seen->events.empty());
    seen->events.clear();
    frames(1);
    EXPECT_EQ(seen->count("TS"), 1);
    EXPECT_EQ(seen->count("CS"), 1);
}

} // namespace
} // namespace vr::test
