/*
 * Checks rotation maths and the Transform hierarchy against results worked out by hand: Euler
 * angles, look rotations, world and local poses, re-parenting, sibling order and the changed flag.
 * Tests of the maths alone need no Engine, while those that create SceneObjects use the fixture
 * for one. World poses depend on the nodes above, so several tests write to one node and read
 * another. Poses are mostly compared with a tolerance, because composing rotations leaves rounding
 * errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/MathAsserts.h"

using namespace vr;

namespace {

using test::expectNear;

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST(Euler, RoundTripsInFixedOrderAndReadsInZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 90, 0}, {0, 90, 0}},      {{0, -90, 0}, {0, 270, 0}},   {{30, 45, 60}, {30, 45, 60}},
        {{-10, 370, 5}, {350, 10, 5}}, {{0, 0, -30}, {0, 0, 330}},
    };
    // Angles outside 0 to 360 come back folded, each on its own: {-10, 370, 5} reads {350, 10, 5}.
    for (auto& c : cases) expectNear(math::toEuler(math::fromEuler(c.in)), c.out, 1e-2f);
}

TEST(Euler, AppliesZThenXThenY) {
    // Yaw first would take +z to +x, where the turn about x leaves it, so this vector tells the
    // two orders apart.
    const Quaternion q = math::fromEuler({90, 90, 0});
    // Forward pitched down by x=90 gives -y... then yaw does not move it.
    expectNear(q * Vector3(0, 0, 1), {0, -1, 0});
    // Yaw 90 turns +z to +x (left-handed, y up).
    expectNear(math::fromEuler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});
}

TEST(Euler, SignedAngleFolds) {
    // Whole turns are added or removed: 270 - 360 = -90 and -190 + 360 = 170. 180 itself stays
    // positive.
    EXPECT_FLOAT_EQ(math::signedAngle180(270.f), -90.f);
    EXPECT_FLOAT_EQ(math::signedAngle180(-190.f), 170.f);
    EXPECT_FLOAT_EQ(math::signedAngle180(180.f), 180.f);
}

TEST(LookRotation, PointsForwardAlongTheTarget) {
    // The direction need not have unit length; only the expected vector is normalised.
    const Quaternion q = math::lookRotation({1, 0, 1});
    expectNear(q * Vector3(0, 0, 1), glm::normalize(Vector3(1, 0, 1)));
    expectNear(q * Vector3(0, 1, 0), {0, 1, 0});
    // Straight up does not produce NaN.
    const Quaternion up = math::lookRotation({0, 1, 0});
    // Looking along the up axis leaves the roll open, as the cross product with up is zero, so
    // only forward is checked.
    expectNear(up * Vector3(0, 0, 1), {0, 1, 0});
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    SceneObject* parent = SceneObject::create("p");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    SceneObject* child = SceneObject::create("c", &parent->transform());
    child->transform().setLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), yaw 90 makes it (2, 0, 0),
    // and adding (10, 0, 0) gives (12, 0, 0).
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().forward(), {1, 0, 0});
    expectNear(child->transform().lossyScale(), {2, 2, 2});
    expectNear(parent->transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only rotated, while a vector is scaled as well; neither takes the parent's
    // position.
    expectNear(parent->transform().transformDirection({0, 0, 1}), {1, 0, 0});
    expectNear(parent->transform().transformVector({0, 0, 1}), {2, 0, 0});
    // Moving the parent moves the cached child.
    parent->transform().setPosition({0, 5, 0});
    expectNear(child->transform().position(), {2, 5, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseUnlessAsked) {
    SceneObject* a = SceneObject::create("a");
    a->transform().setPosition({1, 2, 3});
    SceneObject* b = SceneObject::create("b");
    b->transform().setPosition({10, 0, 0});
    b->transform().setEulerAngles({0, 180, 0});
    a->transform().setParent(&b->transform());
    expectNear(a->transform().position(), {1, 2, 3});
    // The offset from b is (-9, 2, 3), and undoing b's half turn about y flips x and z, which
    // gives (9, 2, -3).
    expectNear(a->transform().localPosition(), {9, 2, -3});
    // With false the local numbers are kept instead, and without a parent they become the world
    // position.
    a->transform().setParent(nullptr, false);
    expectNear(a->transform().position(), {9, 2, -3});
    EXPECT_EQ(engine.scene().roots().size(), 2u);
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    SceneObject* root = SceneObject::create("root");
    SceneObject* x = SceneObject::create("x", &root->transform());
    SceneObject* y = SceneObject::create("y", &root->transform());
    SceneObject::create("deep", &y->transform());
    // The children go from x, y to y, x, then back to x, y; the last call finds y already at the
    // end.
    y->transform().setAsFirstSibling();
    EXPECT_EQ(root->transform().child(0), &y->transform());
    EXPECT_EQ(y->transform().siblingIndex(), 0);
    x->transform().setAsFirstSibling();
    y->transform().setAsLastSibling();
    EXPECT_EQ(root->transform().child(1), &y->transform());
    EXPECT_NE(root->transform().find("y/deep"), nullptr);
    EXPECT_EQ(root->transform().find("y/nope"), nullptr);
    // A scene path starts with the root's own name, a transform path below the transform.
    EXPECT_EQ(engine.scene().find("root/y/deep"), root->findChild("y/deep"));
}

TEST_F(TransformTest, CannotParentUnderOwnDescendant) {
    SceneObject* a = SceneObject::create("a");
    SceneObject* b = SceneObject::create("b", &a->transform());
    // This would close a loop in the tree, so the call leaves both parents as they were.
    a->transform().setParent(&b->transform());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    SceneObject* a = SceneObject::create("a");
    a->transform().lookAt({0, 0, -5});
    expectNear(a->transform().forward(), {0, 0, -1});
    a->transform().setPosition({1, 0, 0});
    // The turn that takes +z to +x takes +x to -z.
    a->transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    expectNear(a->transform().position(), {0, 0, -1});
}

} // namespace

TEST_F(TransformTest, ChangedFlagFollowsWritesHereAndAbove) {
    SceneObject* parent = SceneObject::create("parent");
    SceneObject* child = SceneObject::create("child", &parent->transform());
    SceneObject* other = SceneObject::create("other");
    Transform& t = child->transform();
    EXPECT_TRUE(t.hasChanged()) << "a new node starts changed";
    t.setHasChanged(false);
    EXPECT_FALSE(t.hasChanged());
    t.setLocalPosition(t.localPosition()); // a write counts even when it changes nothing
    EXPECT_TRUE(t.hasChanged());
    t.setHasChanged(false);
    // Nothing local to the child is written, but its world pose depends on the parent's rotation.
    parent->transform().setLocalRotation(math::fromEuler({0, 30, 0}));
    EXPECT_TRUE(t.hasChanged()) << "a parent's turn moves the child";
    t.setHasChanged(false);
    // Cleared so that the last check can only be met by the parent's own scale write.
    parent->transform().setHasChanged(false);
    t.setParent(&other->transform());
    EXPECT_TRUE(t.hasChanged()) << "re-parenting";
    t.setHasChanged(false);
    parent->transform().setLocalScale({2, 2, 2});
    EXPECT_FALSE(t.hasChanged()) << "the old parent no longer counts";
    EXPECT_TRUE(parent->transform().hasChanged());
}
