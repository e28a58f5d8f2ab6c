/*
 * Looks up the other side of a collision through its handle at each call, so callers must check
 * each result for null.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace vr {

Collider* Collision::collider() const { return otherCollider.get(); }

Rigidbody* Collision::rigidbody() const {
    Collider* c = otherCollider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

SceneObject* Collision::gameObject() const {
    Collider* c = otherCollider.get();
    return c ? c->gameObject() : nullptr;
}

} // namespace vr
