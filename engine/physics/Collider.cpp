/*
 * Adds a collider to the current physics world when enabled and removes it when disabled or
 * destroyed. Queries about its state there read link_, which can lag behind the fields set on the
 * component.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderLink.h"
#include "engine/physics/PhysicsWorld.h"

namespace vr {

Collider::Collider() = default;
Collider::Collider(const Collider& other) = default;

Collider::~Collider() {
    // Without a link there is nothing to remove, and the world itself may already be gone.
    if (link_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->remove(*this);
}

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
}

Rigidbody* Collider::attachedRigidbody() const { return link_ ? link_->body : nullptr; }

bool Collider::inWorld() const { return link_ && link_->built; }
int Collider::layerInWorld() const { return link_ ? link_->layer : gameObject()->layer(); }
// A changed isTrigger_ does not show here until the link is updated.
bool Collider::triggerInWorld() const { return link_ ? link_->trigger : isTrigger_; }

void Collider::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->add(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->remove(*this);
}

} // namespace vr
