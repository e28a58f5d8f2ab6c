/*
 * Carries one ray hit as a plain value, holding the collider by handle so the accessors look up
 * related objects on demand.
 */
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0;
    Handle<Collider> hitCollider;

    Collider* collider() const;
    Rigidbody* rigidbody() const;
    SceneObject* gameObject() const;
    Transform* transform() const;
};

} // namespace vr
