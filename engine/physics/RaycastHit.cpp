/*
 * Each accessor asks the handle for the collider again instead of caching it, and returns null
 * when the handle yields none, so callers must check the result.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace vr {

Collider* RaycastHit::collider() const { return hitCollider.get(); }

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = hitCollider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

SceneObject* RaycastHit::gameObject() const {
    Collider* c = hitCollider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = hitCollider.get();
    return c ? &c->transform() : nullptr;
}

} // namespace vr
