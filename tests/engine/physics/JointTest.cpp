#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace vr::test {
namespace {

// A ragdoll-like chain: a static anchor, an upper and a lower limb joined end to end.
class Joints : public PhysicsTest {
protected:
    SceneObject* limb(const std::string& name, Vector3 at, bool kinematic = false) {
        SceneObject* o = make(name, at);
        capsule(o, 0.1f, 1.f);
        body(o, kinematic);
        return o;
    }
};

TEST_F(Joints, ConeTwistChainHangsTogetherWhileFalling) {
    SceneObject* torso = limb("Torso", {0, 5, 0});
    SceneObject* upper = limb("Upper", {0, 4, 0});
    SceneObject* lower = limb("Lower", {0, 3, 0});
    auto* shoulder = upper->addComponent<ConeTwistJoint>();
    shoulder->setConnectedBody(torso->getComponent<Rigidbody>());
    shoulder->setAnchor({0, 0.5f, 0});
    shoulder->setAxis({0, 1, 0});
    auto* elbow = lower->addComponent<HingeJoint>();
    elbow->setConnectedBody(upper->getComponent<Rigidbody>());
    elbow->setAnchor({0, 0.5f, 0});
    elbow->setLimits(-10, 120);
    upper->getComponent<Rigidbody>()->setVelocity({3, 0, 0});
    frames(40);
    // Everything fell, but the joints kept the limbs' ends together.
    EXPECT_LT(torso->transform().position().y, 4.f);
    const Vector3 shoulderOnUpper = upper->transform().transformPoint({0, 0.5f, 0});
    const Vector3 shoulderOnTorso = torso->transform().transformPoint({0, -0.5f, 0});
    EXPECT_LT(glm::distance(shoulderOnUpper, shoulderOnTorso), 0.05f);
    const Vector3 elbowOnLower = lower->transform().transformPoint({0, 0.5f, 0});
    const Vector3 elbowOnUpper = upper->transform().transformPoint({0, -0.5f, 0});
    EXPECT_LT(glm::distance(elbowOnLower, elbowOnUpper), 0.05f);
}

TEST_F(Joints, HingeToTheWorldSwingsAboutItsAxisOnly) {
    SceneObject* door = make("Door", {0.5f, 1, 0});
    box(door, {1, 2, 0.1f});
    Rigidbody* rb = body(door, false);
    auto* hinge = door->addComponent<HingeJoint>();
    hinge->setAnchor({-0.5f, 0, 0});
    hinge->setAxis({0, 1, 0});
    rb->setAngularVelocity({2, 2, 0});
    frames(60);
    // The hinge edge stays put and the door stays upright.
    EXPECT_LT(glm::distance(door->transform().transformPoint({-0.5f, 0, 0}), Vector3(0, 1, 0)), 0.02f);
    EXPECT_NEAR(door->transform().up().y, 1.f, 0.01f);
    EXPECT_GT(std::abs(door->transform().right().z), 0.1f);
}

TEST_F(Joints, JointGoesWithItsConnectedBody) {
    SceneObject* a = limb("A", {0, 5, 0}, true);
    SceneObject* b = limb("B", {0, 4, 0});
    auto* j = b->addComponent<ConeTwistJoint>();
    j->setConnectedBody(a->getComponent<Rigidbody>());
    j->setAnchor({0, 0.5f, 0});
    frames(30);
    EXPECT_NEAR(b->transform().position().y, 4.f, 0.05f);
    a->destroy();
    frames(30);
    EXPECT_LT(b->transform().position().y, 3.f); // free now
}

} // namespace
} // namespace vr::test
