#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ContactPoint.h"

namespace vr {

class Collider;
class Rigidbody;
class SceneObject;

// What a collision handler learns about the other side. Built per delivery, so the pointers
// it returns are read live and are null once the other side is gone.
struct Collision {
    Handle<Collider> otherCollider;
    Handle<Collider> thisCollider;
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to this one, taken before the step resolved it.
    Vector3 relativeVelocity{0.f};

    Collider* collider() const;
    Rigidbody* rigidbody() const;
    SceneObject* gameObject() const;
    // The first contact's normal (pointing from the other collider towards this one).
    Vector3 normal() const { return contacts.empty() ? Vector3(0.f, 1.f, 0.f) : contacts.front().normal; }
};

} // namespace vr
