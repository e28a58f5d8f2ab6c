/*
 * Checks that cone-twist and hinge joints hold bodies together while gravity, spin and shoves act
 * on them. Each test builds capsules or a box through the shared fixture, joins a child body to a
 * parent or to the world, steps the engine a fixed number of frames and reads the transforms back.
 * The main measure is the world distance between one joint point as seen from both bodies: it
 * starts at about zero, so what has grown by the end is joint drift.
 */
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace vr::test {
namespace {

// A ragdoll-like chain: a static anchor, an upper and a lower limb joined end to end.
class Joints : public PhysicsTest {
protected:
    // The capsule is 1 m long with its round ends included, so its tips lie 0.5 m above and below
    // the centre. Limbs placed 1 m apart meet tip to tip, and an anchor of (0, 0.5, 0) on the
    // lower one falls on the bottom tip of the one above.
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
    // Forty frames are two thirds of a second, about 2.2 m of free fall with no ground to stop it,
    // so the torso should drop from 5 to roughly 2.8.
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

// A whole figure: pelvis, chest and head, arms and legs in two parts each, dropped spinning
// onto the ground. It must land in one piece, above the ground, and come to rest.
TEST_F(Joints, RagdollFallsInOnePieceAndComesToRest) {
    SceneObject* ground = make("Ground", {0, 0, 0});
    ground->addComponent<PlaneCollider>();
    struct Link {
        Joint* joint;
        SceneObject* child;
        SceneObject* parent;
    };
    std::vector<SceneObject*> parts;
    std::vector<Link> links;
    auto part = [&](const std::string& name, Vector3 at, float radius, float height) {
        // Callers give positions relative to the pelvis. The 3 m lift puts the lowest tips, those
        // of the shins, at 3 - 0.95 - 0.25 = 1.8 m.
        SceneObject* o = make(name, at + Vector3(0, 3, 0));
        capsule(o, radius, height);
        body(o, false)->setMass(radius * height * 20.f);
        parts.push_back(o);
        return o;
    };
    // The anchor is in the child's own space, and the sign of halfHeight picks the end: the
    // chest's -0.225 puts the joint at 0.45 - 0.225 = 0.225, midway to the pelvis, while a thigh's
    // 0.25 puts it at -0.45 + 0.25 = -0.2, the pelvis's bottom tip.
    auto join = [&](Joint* j, SceneObject* child, SceneObject* parent, float halfHeight) {
        j->setConnectedBody(parent->getComponent<Rigidbody>());
        j->setAnchor({0, halfHeight, 0});
        links.push_back({j, child, parent});
    };
    auto cone = [&](SceneObject* child, SceneObject* parent, float halfHeight) {
        auto* j = child->addComponent<ConeTwistJoint>();
        j->setAxis({0, 1, 0});
        j->setLimits(40, 40, 15);
        join(j, child, parent, halfHeight);
    };
    auto hinge = [&](SceneObject* child, SceneObject* parent, float halfHeight) {
        auto* j = child->addComponent<HingeJoint>();
        j->setAxis({1, 0, 0});
        j->setLimits(0, 120);
        join(j, child, parent, halfHeight);
    };
    SceneObject* pelvis = part("Pelvis", {0, 0, 0}, 0.16f, 0.4f);
    SceneObject* chest = part("Chest", {0, 0.45f, 0}, 0.18f, 0.5f);
    cone(chest, pelvis, -0.225f);
    cone(part("Head", {0, 0.9f, 0}, 0.14f, 0.3f), chest, -0.225f);
    for (float side : {-1.f, 1.f}) {
        SceneObject* upperArm = part("Upper arm", {0.3f * side, 0.35f, 0}, 0.06f, 0.4f);
        cone(upperArm, chest, 0.2f);
        hinge(part("Forearm", {0.3f * side, -0.05f, 0}, 0.05f, 0.4f), upperArm, 0.2f);
        SceneObject* thigh = part("Thigh", {0.1f * side, -0.45f, 0}, 0.08f, 0.5f);
        cone(thigh, pelvis, 0.25f);
        hinge(part("Shin", {0.1f * side, -0.95f, 0}, 0.07f, 0.5f), thigh, 0.25f);
    }
    pelvis->getComponent<Rigidbody>()->setAngularVelocity({1.5f, 0, 3});
    chest->getComponent<Rigidbody>()->setVelocity({2, 0, 0});
    auto anchorGap = [](const Link& l, Vector3 inParent) {
        return glm::distance(l.child->transform().transformPoint(l.joint->anchor()),
                             l.parent->transform().transformPoint(inParent));
    };
    // Where each anchor sits on its parent in the rest pose.
    std::vector<Vector3> inParent;
    // Must be recorded before the first frame: taken afterwards, the points would match by
    // construction and hide any drift. Entry i belongs to links[i].
    for (const Link& l : links)
        inParent.push_back(l.parent->transform().inverseTransformPoint(l.child->transform().transformPoint(l.joint->anchor())));
    frames(300);
    for (size_t i = 0; i < links.size(); ++i) EXPECT_LT(anchorGap(links[i], inParent[i]), 0.05f) << links[i].child->name();
    for (SceneObject* o : parts) {
        const Vector3 p = o->transform().position();
        EXPECT_GT(p.y, 0.f) << o->name();
        EXPECT_LT(p.y, 1.f) << o->name(); // down on the ground, not hanging or thrown up
        EXPECT_LT(glm::length(o->getComponent<Rigidbody>()->velocity()), 0.2f) << o->name();
    }
}

TEST_F(Joints, HingeToTheWorldSwingsAboutItsAxisOnly) {
    SceneObject* door = make("Door", {0.5f, 1, 0});
    box(door, {1, 2, 0.1f});
    Rigidbody* rb = body(door, false);
    auto* hinge = door->addComponent<HingeJoint>();
    hinge->setAnchor({-0.5f, 0, 0});
    hinge->setAxis({0, 1, 0});
    // The y part of this spin turns the door about its hinge axis and may go on; the x part would
    // tip the door over and has to be taken up by the joint.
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
    // Half a second of free fall is about 1.2 m, so still being at 4 shows that the joint holds.
    // The same time after A is destroyed should bring B to about 2.8, below the limit of 3.
    frames(30);
    EXPECT_NEAR(b->transform().position().y, 4.f, 0.05f);
    a->destroy();
    frames(30);
    EXPECT_LT(b->transform().position().y, 3.f); // free now
}

} // namespace
} // namespace vr::test
