#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace vr::test {
namespace {

class RunTime : public PhysicsTest {
protected:
    void SetUp() override { make("Ground", {0, 0, 0}, "Ground")->addComponent<PlaneCollider>(); }
    static Rigidbody* hitBody(Vector3 from) {
        auto hit = Physics::raycast(from, {0, -1, 0}, 100.f, Layers::kEverything & ~Layers::mask("Ground"));
        return hit ? hit->rigidbody() : nullptr;
    }
};

struct AddedBody {
    const char* name;
    bool kinematic;
    float heightAfter; // a second after the body came
};

class BodyAddedToStaticCollider : public RunTime, public ::testing::WithParamInterface<AddedBody> {};

// The collider was built as a static object; the body takes it over.
TEST_P(BodyAddedToStaticCollider, CarriesTheColliderFromTheNextStep) {
    SceneObject* o = make("Crate", {0, 3, 0});
    box(o);
    frames(10);
    EXPECT_EQ(hitBody({0, 10, 0}), nullptr);

    Rigidbody* rb = body(o, GetParam().kinematic);
    rb->setFreezeRotation(true);
    frames(60);
    EXPECT_NEAR(o->transform().position().y, GetParam().heightAfter, 0.03f);
    EXPECT_EQ(o->getComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(hitBody({0, 10, 0}), rb);
    // The collider goes where the body's transform goes.
    o->transform().setPosition({4, 2, 0});
    frames(1);
    EXPECT_EQ(hitBody({4, 10, 0}), rb);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BodyAddedToStaticCollider,
                         ::testing::Values(AddedBody{"DynamicFallsAndLands", false, 0.5f},
                                           AddedBody{"KinematicStaysPut", true, 3.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AddedChild {
    const char* name;
    bool trigger;
    float restHeight; // of the body, which has a unit box of its own
    const char* footSees;
};

class ColliderAddedUnderLiveBody : public RunTime, public ::testing::WithParamInterface<AddedChild> {};

// A foot one metre below the body's own box joins it while it falls.
TEST_P(ColliderAddedUnderLiveBody, JoinsTheBodyAndMovesWithIt) {
    SceneObject* o = make("Crate", {0, 4, 0});
    box(o);
    Rigidbody* rb = body(o, false);
    rb->setFreezeRotation(true);
    frames(5);
    SceneObject* foot = SceneObject::create("Foot", &o->transform());
    foot->transform().setLocalPosition({0, -1, 0});
    BoxCollider* footBox = box(foot, Vector3(1.f), GetParam().trigger);
    ContactLog* seen = log(foot);
    frames(150);
    EXPECT_EQ(footBox->attachedRigidbody(), rb);
    EXPECT_NEAR(o->transform().position().y, GetParam().restHeight, 0.03f);
    ASSERT_FALSE(seen->events.empty());
    EXPECT_EQ(seen->events.front(), GetParam().footSees);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColliderAddedUnderLiveBody,
                         ::testing::Values(AddedChild{"SolidFootHoldsTheBodyUp", false, 1.5f, "CE:Ground"},
                                           AddedChild{"TriggerFootOnlyReports", true, 0.5f, "TE:Ground"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A held tool: its collider sits below the object that is handed over, so only an object above
// it changes parent. In the hand it is part of the holder's body (which it never meets) and
// rides with it; put down, it is static again.
TEST_F(RunTime, ColliderBelowAReparentedObjectChangesBodyWithIt) {
    SceneObject* holder = make("Holder", {0, 3, 0});
    capsule(holder);
    Rigidbody* rb = body(holder, true);
    ContactLog* seen = log(holder);
    SceneObject* tool = make("Tool", {10, 3, 0});
    SceneObject* blade = SceneObject::create("Blade", &tool->transform());
    BoxCollider* edge = box(blade, Vector3(0.5f), true);
    frames(2);
    EXPECT_EQ(edge->attachedRigidbody(), nullptr);

    tool->transform().setParent(&holder->transform(), false);
    tool->transform().setLocalPosition({0, 0, 0});
    frames(2);
    EXPECT_EQ(edge->attachedRigidbody(), rb);
    EXPECT_TRUE(seen->events.empty()) << seen->events.front();

    tool->transform().setLocalPosition({2, 0, 0});
    holder->transform().setPosition({0, 3, 20});
    auto hit = Physics::raycast({2, 3, 17}, {0, 0, 1}, 10.f, Layers::kEverything, QueryTriggerInteraction::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider(), edge);

    tool->transform().setParent(nullptr);
    frames(1);
    EXPECT_EQ(edge->attachedRigidbody(), nullptr);
    holder->transform().setPosition({2, 3, 20});
    frames(1);
    EXPECT_EQ(seen->events, std::vector<std::string>{"TE:Blade"});
}

TEST_F(RunTime, DisabledBodyHoldsStillAndFallsOnWhenEnabledAgain) {
    SceneObject* o = make("Crate", {0, 10, 0});
    box(o);
    Rigidbody* rb = body(o, false);
    frames(30);
    const float falling = rb->velocity().y;
    rb->setEnabled(false);
    const float y = o->transform().position().y;
    frames(30);
    EXPECT_FLOAT_EQ(o->transform().position().y, y);
    EXPECT_EQ(o->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(hitBody({0, 20, 0}), nullptr);

    rb->setEnabled(true);
    frames(1);
    EXPECT_NEAR(rb->velocity().y, falling - 9.81f / 60.f, 1e-3f);
    EXPECT_EQ(hitBody({0, 20, 0}), rb);
    frames(120);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.03f);
}

// A limb hanging by a cone-twist joint from a kinematic anchor; one of the three parts is
// switched off for half a second and on again.
struct JointSwitch {
    const char* name;
    const char* part; // "joint", "ownBody", "connectedBody"
    bool fallsWhileOff;
};

class JointSwitches : public RunTime, public ::testing::WithParamInterface<JointSwitch> {};

TEST_P(JointSwitches, JointLetsGoWhileOffAndHoldsAgainWhenOn) {
    SceneObject* anchor = make("Anchor", {0, 8, 0});
    capsule(anchor, 0.1f, 1.f);
    Rigidbody* fixed = body(anchor, true);
    SceneObject* limb = make("Limb", {0, 7, 0});
    capsule(limb, 0.1f, 1.f);
    Rigidbody* own = body(limb, false);
    auto* joint = limb->addComponent<ConeTwistJoint>();
    joint->setConnectedBody(fixed);
    joint->setAnchor({0, 0.5f, 0});
    frames(30);
    ASSERT_NEAR(limb->transform().position().y, 7.f, 0.05f);

    const std::string part = GetParam().part;
    Component* off = part == "joint" ? static_cast<Component*>(joint) : part == "ownBody" ? own : fixed;
    off->setEnabled(false);
    frames(30);
    const float y = limb->transform().position().y;
    if (GetParam().fallsWhileOff) EXPECT_LT(y, 6.f);
    else EXPECT_NEAR(y, 7.f, 0.05f);

    // Rebuilt from where the bodies are now: the limb stops falling there.
    off->setEnabled(true);
    frames(60);
    EXPECT_NEAR(limb->transform().position().y, y, 0.1f);
    EXPECT_LT(glm::length(own->velocity()), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Parts, JointSwitches,
                         ::testing::Values(JointSwitch{"Joint", "joint", true},
                                           JointSwitch{"ConnectedBody", "connectedBody", true},
                                           JointSwitch{"OwnBody", "ownBody", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A crate asleep on a shelf; the shelf goes away in one of several ways. Bullet wakes nothing
// by itself, so the crate used to hang in the air.
struct LostSupport {
    const char* name;
    const char* how; // "destroy", "disable", "move", "destroyBody"
};

class SupportGoes : public RunTime, public ::testing::WithParamInterface<LostSupport> {};

TEST_P(SupportGoes, SleepingBodyOnItFallsToTheGround) {
    const std::string how = GetParam().how;
    SceneObject* shelf = make("Shelf", {0, 2, 0});
    BoxCollider* board = box(shelf, {4, 1, 4});
    if (how == "destroyBody") body(shelf, false)->setConstraints(RigidbodyConstraints::FreezeAll);
    SceneObject* crate = make("Crate", {0, 3, 0});
    box(crate);
    Rigidbody* rb = body(crate, false);
    frames(240);
    ASSERT_TRUE(rb->isSleeping());
    ASSERT_NEAR(crate->transform().position().y, 3.f, 0.03f);

    if (how == "disable") board->setEnabled(false);
    else if (how == "move") shelf->transform().setPosition({10, 2, 0});
    else shelf->destroy();
    frames(90);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Ways, SupportGoes,
                         ::testing::Values(LostSupport{"StaticColliderDestroyed", "destroy"},
                                           LostSupport{"StaticColliderDisabled", "disable"},
                                           LostSupport{"StaticColliderMovedAway", "move"},
                                           LostSupport{"SupportingBodyDestroyed", "destroyBody"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vr::test
