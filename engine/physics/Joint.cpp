/*
 * Registers a joint with the current physics world while it is enabled and withdraws it on disable
 * or destruction; the constraint itself is built later, when the world syncs.
 */
#include "engine/physics/Joint.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/JointLink.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace vr {

Joint::Joint() = default;
Joint::Joint(const Joint& other) = default;

// A set link_ means the world still lists this joint and would be left with a dangling pointer.
Joint::~Joint() {
    if (link_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->remove(*this);
}

void Joint::Describe(TypeBuilder<Joint>& t) {
    t.field("connectedBody", &Joint::connectedBody_)
        .field("anchor", &Joint::anchor_)
        .field("axis", &Joint::axis_)
        .field("enableCollision", &Joint::enableCollision_);
}

void Joint::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->add(*this);
}

void Joint::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->remove(*this);
}

} // namespace vr
