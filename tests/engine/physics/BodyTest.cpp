/*
 * Steps rigid bodies through the physics world and checks how they fall, rest, get pushed, switch
 * between kinematic and dynamic, and respond to forces, velocities and constraints. The shared
 * fixture lays a ground plane at height 0; tests add objects with the make, box, capsule and body
 * helpers, where body's second argument chooses kinematic. A test sets up state, advances it with
 * frames(n) at 1/60 s each, and reads the transform or the Rigidbody. Expected values come from
 * simple mechanics, with tolerances for stepwise integration.
 */
#include <algorithm>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace vr::test {
namespace {

class Landing : public PhysicsTest {
protected:
    // The plane gets no Rigidbody, which makes it static.
    void SetUp() override { make("Ground", {0, 0, 0}, "Ground")->addComponent<PlaneCollider>(); }
};

struct Drop {
    const char* name;
    const char* shape;
    float restHeight; // centre height at rest on the ground
};

class LandingHeights : public Landing, public ::testing::WithParamInterface<Drop> {};

TEST_P(LandingHeights, BodyFallsAndRestsOnTheGround) {
    SceneObject* o = make("Body", {0, 4, 0});
    const std::string shape = GetParam().shape;
    // A string that matches no branch would leave the body without a collider, so a new row with a
    // new shape needs a branch here.
    if (shape == "box") box(o);
    else if (shape == "sphere") o->addComponent<SphereCollider>();
    else if (shape == "capsule") capsule(o);
    else if (shape == "capsuleX") capsule(o)->setDirection(CapsuleCollider::X);
    else if (shape == "capsuleZ") capsule(o)->setDirection(CapsuleCollider::Z);
    else if (shape == "scaledBox") {
        box(o);
        o->transform().setLocalScale({2, 0.5f, 2});
    }
    Rigidbody* rb = body(o, false);
    // An upright capsule could otherwise tip over and come to rest at its radius instead of half
    // its length.
    rb->setFreezeRotation(true);
    // The fall after 20 frames is 0.5 * 9.81 / 9, about 0.55 m, so y is near 3.45.
    frames(20);
    // Free fall for the first frames: about g t^2 / 2 after 1/3 s.
    EXPECT_NEAR(o->transform().position().y, 4.f - 0.5f * 9.81f * (20 / 60.f) * (20 / 60.f), 0.1f);
    // This makes 3 s in all; the fall takes under 1 s, and the rest is time to settle.
    frames(160);
    EXPECT_NEAR(o->transform().position().y, GetParam().restHeight, 0.03f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 0.05f);
}

// A rest height is half the shape's extent along y: 0.5 for a unit box, 1 for a capsule of length
// 2, and 0.25 for the box scaled by 0.5.
INSTANTIATE_TEST_SUITE_P(Shapes, LandingHeights,
                         ::testing::Values(Drop{"Box", "box", 0.5f}, Drop{"Sphere", "sphere", 0.5f},
                                           Drop{"Capsule", "capsule", 1.f}, Drop{"ScaledBox", "scaledBox", 0.25f},
                                           // Lying capsules rest on their side, at their radius.
                                           Drop{"CapsuleAlongX", "capsuleX", 0.5f},
                                           Drop{"CapsuleAlongZ", "capsuleZ", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kinematic box carried into a crate at 3 m/s, by its transform or through its body: both
// give Bullet the carrier's speed, so the crate is pushed ahead of it at that speed.
struct Carry {
    const char* name;
    bool throughBody;
};

class KinematicPush : public Landing, public ::testing::WithParamInterface<Carry> {};

TEST_P(KinematicPush, CrateIsPushedAtTheCarriersSpeed) {
    SceneObject* pusher = make("Pusher", {0, 0.5f, -2});
    box(pusher);
    Rigidbody* carrier = body(pusher, true);
    ContactLog* seen = log(pusher);
    SceneObject* crate = make("Crate", {0, 0.5f, 0});
    box(crate);
    Rigidbody* pushed = body(crate, false);
    frames(30);
    // The pusher moves 0.05 m a frame. Unit boxes with centres 2 m apart have a 1 m gap, closed
    // after about 20 frames, which leaves some 25 frames of pushing.
    for (int f = 0; f < 45; ++f) {
        const Vector3 next = pusher->transform().position() + Vector3(0, 0, 3.f / 60.f);
        if (GetParam().throughBody) carrier->setPosition(next);
        else pusher->transform().setPosition(next);
        frames(1);
    }
    // Ahead of the pusher's face rather than squeezed out of it slowly.
    EXPECT_GT(crate->transform().position().z - pusher->transform().position().z, 0.98f);
    EXPECT_NEAR(pushed->velocity().z, 3.f, 0.5f);
    // The pusher stands on the ground and may have logged that contact too, so the crate's is
    // searched for.
    auto hit = std::find_if(seen->collisions.begin(), seen->collisions.end(),
                            [&](const Collision& c) { return c.gameObject() == crate; });
    ASSERT_NE(hit, seen->collisions.end());
    // Relative velocity is the other body's minus the receiver's: the crate at rest minus a pusher
    // at 3 m/s gives -3.
    EXPECT_NEAR(hit->relativeVelocity.z, -3.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ways, KinematicPush,
                         ::testing::Values(Carry{"ByTransform", false}, Carry{"BySetPosition", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Landing, BoxOffsetByCentreRestsOnItsShape) {
    SceneObject* o = make("Crate", {0, 3, 0});
    // Raising the box by half its height puts its underside at the object's origin, which
    // therefore comes to rest at y = 0.
    box(o)->setCenter({0, 0.5f, 0});
    body(o, false)->setFreezeRotation(true);
    frames(180);
    EXPECT_NEAR(o->transform().position().y, 0.f, 0.03f);
}

TEST_F(Landing, KinematicAndDynamicSwitchAtRunTime) {
    SceneObject* o = make("Enemy", {0, 3, 0});
    box(o);
    Rigidbody* rb = body(o, true);
    frames(30);
    EXPECT_FLOAT_EQ(o->transform().position().y, 3.f);

    rb->setIsKinematic(false);
    frames(20);
    const float fallen = o->transform().position().y;
    // 20 frames of free fall cover about 0.55 m, from 3 to roughly 2.45.
    EXPECT_LT(fallen, 2.6f);

    // Made kinematic in mid-fall, the body stops dead: the speed it had gathered moves it no
    // further.
    rb->setIsKinematic(true);
    frames(20);
    EXPECT_FLOAT_EQ(o->transform().position().y, fallen);
    // Carried again: it follows its transform.
    o->transform().setPosition({1, 2, 0});
    frames(1);
    EXPECT_EQ(o->transform().position(), Vector3(1, 2, 0));
}

TEST_F(Landing, WritingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    SceneObject* o = make("Piece", {0, 10, 0});
    box(o);
    Rigidbody* rb = body(o, false);
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    frames(30);
    EXPECT_NEAR(o->transform().position().x, 0.5f, 0.01f);
    o->transform().setPosition({-5, 10, 0});
    frames(1);
    // One step at the old 1 m/s is added to the new place. The 5.5 m jump is not taken for motion,
    // or the velocity would be huge.
    EXPECT_NEAR(o->transform().position().x, -5.f + 1.f / 60.f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-3f);
}

TEST_F(Landing, GravityOffForcesImpulsesAndConstraints) {
    SceneObject* o = make("Piece", {0, 5, 0});
    box(o);
    Rigidbody* rb = body(o, false);
    rb->setUseGravity(false);
    rb->setMass(2);
    // An impulse is divided by the mass: 4 / 2 = 2 m/s.
    rb->addForce({0, 0, 4}, ForceMode::Impulse); // 2 m/s
    frames(1);
    EXPECT_NEAR(rb->velocity().z, 2.f, 1e-4f);
    // VelocityChange ignores the mass, adding the full 1 m/s, and the new velocity can be read
    // before the next step.
    rb->addForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().z, 3.f, 1e-4f);
    for (int i = 0; i < 60; ++i) {
        // A plain force acts for one step only, so it has to be added again before each frame.
        rb->addForce({2, 0, 0}); // 1 m/s^2 for a second
        frames(1);
    }
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-3f);
    EXPECT_NEAR(o->transform().position().y, 5.f, 1e-4f);

    // The body still moves at 1 m/s along x here. Neither that speed nor the impulse below may
    // shift it once the axis is frozen.
    rb->setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    frames(1);
    const float x = o->transform().position().x;
    rb->addForce({5, 0, 0}, ForceMode::Impulse);
    rb->addTorque({0, 3, 0}, ForceMode::Impulse);
    frames(10);
    EXPECT_FLOAT_EQ(o->transform().position().x, x);
    // Quaternion(1, 0, 0, 0) has w first and is the identity, so a dot product of 1 means the body
    // has not turned.
    EXPECT_NEAR(glm::dot(o->transform().rotation(), Quaternion(1, 0, 0, 0)), 1.f, 1e-5f);
}

TEST_F(Landing, VelocitySetBeforeTheBodyJoinsTheWorldIsKept) {
    SceneObject* o = make("Shard", {0, 5, 0});
    o->setActive(false);
    box(o);
    Rigidbody* rb = body(o, false);
    rb->setUseGravity(false);
    // The object is inactive, so its body is not in the world yet; the velocity has to be held
    // until activation. 6 m/s for 60 frames then gives z = 6.
    rb->setVelocity({0, 0, 6});
    o->setActive(true);
    frames(60);
    EXPECT_NEAR(o->transform().position().z, 6.f, 0.02f);
}

TEST_F(Landing, RemovingTheBodyLeavesItsCollidersStatic) {
    SceneObject* o = make("Crate", {0, 3, 0});
    box(o);
    Rigidbody* rb = body(o, false);
    frames(10);
    // Takes effect at once, so rb must not be used after this. Gravity no longer acts on the
    // object, and its height stays exactly the same.
    SceneObject::destroyNow(rb);
    const float y = o->transform().position().y;
    frames(30);
    EXPECT_FLOAT_EQ(o->transform().position().y, y);
    // Still there for queries, now as a static collider.
    auto hit = Physics::raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), o);
    EXPECT_EQ(hit->rigidbody(), nullptr);
}

TEST_F(Landing, CentreOfMassFollowsTheCollidersUnlessSet) {
    SceneObject* o = make("Lever", {0, 10, 0});
    box(o)->setCenter({0, 0, 1});
    Rigidbody* rb = body(o, false);
    frames(1);
    // With nothing set by hand, the centre of mass is the middle of the one box, which is offset
    // by 1 along z.
    EXPECT_EQ(rb->centerOfMass(), Vector3(0, 0, 1));
    rb->setCenterOfMass({0, 0, 0});
    frames(1);
    EXPECT_EQ(rb->centerOfMass(), Vector3(0, 0, 0));
    EXPECT_NEAR(glm::distance(rb->worldCenterOfMass(), o->transform().position()), 0.f, 1e-5f);
    // The shape stays where the collider says, whatever the centre of mass.
    auto hit = Physics::raycast({0, 9.9f, 5}, {0, 0, -1});
    ASSERT_TRUE(hit);
    // The box is centred at z = 1 with half size 0.5, so its near face is at 1.5. It has fallen
    // less than a centimetre by now, and the ray at y = 9.9 still meets it.
    EXPECT_NEAR(hit->point.z, 1.5f, 0.01f);
}

} // namespace
} // namespace vr::test
