/*
 * Builds a small scene from JSON text and checks it in two stages. The first compares fields read
 * back from the colliders, bodies and joints with the values in the text. The second runs the
 * simulation and checks that the ball settles and the jointed limbs hold together, so the values
 * must also work in the physics world.
 */
#include "engine/assets/Template.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

namespace vr::test {
namespace {

// The physics components as templates write them.
constexpr const char* kRig = R"({
  "name": "Rig",
  "children": [
    {"name": "Floor", "layer": "Ground", "components": [{"type": "PlaneCollider"}]},
    {"name": "Item", "layer": "Widget", "position": [3, 1, 0],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 1], "center": [0, 0.5, 0]}]},
    {"name": "Ball", "position": [0, 3, 0],
     "components": [{"type": "SphereCollider", "radius": 0.25},
                    {"type": "Rigidbody", "mass": 2, "drag": 0.1, "useGravity": true, "constraints": 112}]},
    {"name": "Player", "layer": "Player", "position": [0, 1, -3],
     "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "direction": 2},
                    {"type": "Rigidbody", "isKinematic": true}]},
    {"name": "Upper", "position": [6, 5, 0],
     "components": [{"type": "CapsuleCollider", "radius": 0.1, "height": 1},
                    {"type": "Rigidbody"},
                    {"type": "ConeTwistJoint", "anchor": [0, 0.5, 0], "axis": [0, 1, 0],
                     "swing1Limit": 30, "swing2Limit": 40, "twistLimit": 5}]},
    {"name": "Lower", "position": [6, 4, 0],
     "components": [{"type": "CapsuleCollider", "radius": 0.1, "height": 1},
                    {"type": "Rigidbody"},
                    {"type": "HingeJoint", "connectedBody": {"ref": "Upper"}, "anchor": [0, 0.5, 0],
                     "axis": [0, 0, 1], "useLimits": true, "minAngle": -20, "maxAngle": 90}]}
  ]
})";

TEST_F(PhysicsTest, TemplatesBuildEveryPhysicsComponentWithItsFields) {
    // Created before the parse, so it can catch errors from both fromJson and instantiate.
    LogCapture logs;
    auto rig = Template::fromJson(kRig, "Rig.prefab");
    ASSERT_TRUE(rig);
    SceneObject* root = rig->instantiate();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs.errors().empty()) << logs.errors().front();

    auto* item = root->findChild("Item")->getComponent<BoxCollider>();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isTrigger());
    EXPECT_EQ(item->size(), Vector3(2, 1, 1));
    EXPECT_EQ(item->center(), Vector3(0, 0.5f, 0));
    auto* ball = root->findChild("Ball")->getComponent<Rigidbody>();
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->mass(), 2.f);
    // The text has no freezeRotation field; the answer comes from its constraints value, 112.
    EXPECT_TRUE(ball->freezeRotation());
    auto* capsule = root->findChild("Player")->getComponent<CapsuleCollider>();
    ASSERT_TRUE(capsule);
    EXPECT_EQ(capsule->direction(), CapsuleCollider::Z);
    EXPECT_TRUE(root->findChild("Player")->getComponent<Rigidbody>()->isKinematic());
    auto* hinge = root->findChild("Lower")->getComponent<HingeJoint>();
    ASSERT_TRUE(hinge);
    // The text refers to the object Upper by name, and the joint must end up with that object's
    // Rigidbody from this same instance.
    EXPECT_EQ(hinge->connectedBody(), root->findChild("Upper")->getComponent<Rigidbody>());
    EXPECT_TRUE(hinge->useLimits());
    // The two swing limits differ, 30 and 40, so swapping them would show.
    EXPECT_EQ(root->findChild("Upper")->getComponent<ConeTwistJoint>()->swing2Limit(), 40.f);

    frames(120);
    // The ball rests on the floor; the limbs hang from the upper joint, end to end.
    EXPECT_NEAR(root->findChild("Ball")->transform().position().y, 0.25f, 0.03f);
    const Transform& upper = root->findChild("Upper")->transform();
    const Transform& lower = root->findChild("Lower")->transform();
    // Upper starts at y 5 with its anchor 0.5 above its centre and names no connected body, so
    // that point must stay at y 5.5.
    EXPECT_LT(glm::distance(upper.transformPoint({0, 0.5f, 0}), Vector3(6, 5.5f, 0)), 0.05f);
    // Both ends start at y 4.5 (5 - 0.5 and 4 + 0.5). Comparing them through each transform holds
    // even if the limbs swing.
    EXPECT_LT(glm::distance(upper.transformPoint({0, -0.5f, 0}), lower.transformPoint({0, 0.5f, 0})), 0.05f);
}

} // namespace
} // namespace vr::test
