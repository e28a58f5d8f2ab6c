#pragma once

namespace vr {

class Collider;
class Rigidbody;

// What the broadphase filter and the contact builder read off a Bullet collision object.
struct ProxyTag {
    Collider* collider = nullptr; // null for a body's compound of solid colliders
    Rigidbody* body = nullptr;    // the body it moves with; null when static
    int layer = 0;
    bool silent = false; // meets nothing (a body without solid colliders)

    // The collider a contact or ray hit means: this one, or the body's compound child.
    Collider* colliderAt(int childIndex) const;
};

} // namespace vr
