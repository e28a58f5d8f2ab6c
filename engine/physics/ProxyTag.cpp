/*
 * Picks the tag's own collider first, otherwise the body's solid at childIndex, or null.
 */
#include "engine/physics/ProxyTag.h"

#include "engine/physics/Rigidbody.h"

namespace vr {

Collider* ProxyTag::colliderAt(int childIndex) const {
    if (collider) return collider;
    return body ? body->solidAt(childIndex) : nullptr;
}

} // namespace vr
