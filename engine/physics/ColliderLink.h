#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ProxyTag.h"

namespace vr {

using ShapeSize = std::array<float, 4>;

// A registered collider's Bullet side. Standalone colliders (static ones, and triggers riding
// a body) own a collision object; solid colliders of a body are children of its compound.
struct ColliderLink {
    ProxyTag tag;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* body = nullptr;
    int childIndex = -1;
    size_t slot = 0;
    bool inWorld = false;
    // What the Bullet side was built from; a difference means a rebuild.
    bool built = false;
    ShapeSize size{};
    bool trigger = false;
    int layer = 0;
    // The objects it sat under when its body was last looked for (see ancestryOf).
    uint64_t ancestry = 0;
    bool refind = false; // a body joined at or above it: look for the nearest body again
    // Pose of a standalone object as last placed, and the centre it was placed from.
    Vector3 position{0.f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 center{0.f};
    // The object's scale as last read, and the transform stamp of that look: poses and scales
    // are read again only after a move on the object or above.
    Vector3 scale{1.f};
    uint64_t seen = 0;
};

} // namespace vr
