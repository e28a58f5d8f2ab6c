/*
 * Routes motion calls either to a live Bullet body or to pending velocities. Enabling and
 * disabling the component adds it to and removes it from the current world, and live() decides
 * whether link_ leads to a body in a world. Until it does, velocity reads and writes use the
 * pending fields, and forces that need a step are dropped. Settings such as mass and constraints
 * are only stored here, while the pose setters write the transform first and then have the world
 * place a linked body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsWorld.h"

namespace vr {

VR_REGISTER_COMPONENT(Rigidbody);

namespace {
// Null when there is no link or its body is not in the world; callers then fall back or do
// nothing.
btRigidBody* live(const Transient<BodyLink>& link) { return link && link->inWorld ? link->body.get() : nullptr; }
} // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::Rigidbody(const Rigidbody& other) = default;

Rigidbody::~Rigidbody() {
    if (link_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->remove(*this);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("constraints", &Rigidbody::constraints_)
        .field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass_)
        .field("centerOfMass", &Rigidbody::centerOfMass_);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->add(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->remove(*this);
}

void Rigidbody::setMass(float mass) { mass_ = std::max(mass, PhysicsWorld::kMinMass); }

// Touches only the three rotation bits: FreezePositionX (2) becomes 114 when frozen and returns to
// 2 when released.
void Rigidbody::setFreezeRotation(bool freeze) {
    if (freeze) constraints_ |= RigidbodyConstraints::FreezeRotation;
    else constraints_ &= ~RigidbodyConstraints::FreezeRotation;
}

Vector3 Rigidbody::centerOfMass() const {
    // Automatic mode reads the centre stored on the link; without a link it falls back to the
    // object's origin.
    if (automaticCenterOfMass_ && link_) return link_->settings.centerOfMass;
    return automaticCenterOfMass_ ? Vector3(0.f) : centerOfMass_;
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
    automaticCenterOfMass_ = false;
    centerOfMass_ = local;
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform().transformPoint(centerOfMass()); }

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = live(link_)) return bt::vec(b->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    // Kinematic bodies follow their transform, so the value is dropped, not kept as pending.
    if (isKinematic_) return;
    if (btRigidBody* b = live(link_)) {
        // The linear factor scales each axis, so an axis with factor 0 gets no velocity.
        b->setLinearVelocity(bt::vec(v) * b->getLinearFactor());
        b->activate(true);
    } else {
        pendingVelocity_ = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = live(link_)) return bt::vec(b->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (isKinematic_) return;
    if (btRigidBody* b = live(link_)) {
        b->setAngularVelocity(bt::vec(w) * b->getAngularFactor());
        b->activate(true);
    } else {
        pendingAngularVelocity_ = w;
    }
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = live(link_);
    const float mass = std::max(mass_, PhysicsWorld::kMinMass);
    // An impulse of 10 on mass 2 adds 5 to the pending velocity.
    if (!b) {
        // Not stepping yet: only the instant modes leave a trace.
        if (mode == ForceMode::Impulse) pendingVelocity_ += force / mass;
        else if (mode == ForceMode::VelocityChange) pendingVelocity_ += force;
        return;
    }
    const btVector3 f = bt::vec(force);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    // Bullet divides force by mass, so multiplying first makes the result independent of mass.
    case ForceMode::Acceleration: b->applyCentralForce(f * mass); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    // Bullet's force and impulse calls apply the linear factor themselves; a direct velocity write
    // must do it here.
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = live(link_);
    if (!b) {
        // An impulse needs the body's inertia, so without a live body only VelocityChange is kept.
        if (mode == ForceMode::VelocityChange) pendingAngularVelocity_ += torque;
        return;
    }
    const btVector3 t = bt::vec(torque);
    switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
        // Applies one fixed step's worth at once, with no inertia involved: 10 rad/s² at a 0.02 s
        // step adds 0.2 rad/s.
        b->setAngularVelocity(b->getAngularVelocity() + t * Time::fixedDeltaTime() * b->getAngularFactor());
        break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
    b->activate(true);
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::setPosition(const Vector3& p) {
    transform().setPosition(p);
    if (link_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->place(*this);
}

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setRotation(const Quaternion& r) {
    transform().setRotation(r);
    if (link_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->place(*this);
}

Collider* Rigidbody::solidAt(int index) const {
    if (!link_ || link_->solids.empty()) return nullptr;
    // A direct link ignores the index, so even -1 gives the first solid.
    if (link_->direct) return link_->solids.front();
    if (index < 0 || index >= static_cast<int>(link_->solids.size())) return nullptr;
    return link_->solids[index];
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = live(link_);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = live(link_)) b->activate(true);
}

void Rigidbody::sleep() {
    btRigidBody* b = live(link_);
    if (!b || isKinematic_) return;
    // Clearing both velocities first keeps the body from resuming its old motion when it wakes.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

} // namespace vr
