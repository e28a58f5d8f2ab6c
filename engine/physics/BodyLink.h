#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ProxyTag.h"

namespace vr {

class Collider;

// The settings a body was configured from; a difference means a reconfiguration.
struct BodySettings {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = true;
    bool isKinematic = false;
    unsigned constraints = 0;
    Vector3 centerOfMass{0.f}; // resolved, in the object's unscaled local space
    int layer = 0;
    bool operator==(const BodySettings&) const = default;
};

// A registered body's Bullet side: one rigid body whose compound holds the solid colliders
// attached to it (on its object or on descendants without a body of their own).
struct BodyLink {
    ProxyTag tag;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> solids; // compound children, in order
    // One centred collider: the body uses its shape itself and skips the compound.
    bool direct = false;
    size_t slot = 0;
    bool inWorld = false;
    bool dirty = true;       // compound or settings must be rebuilt
    bool configured = false; // configured once (pending velocities applied)
    BodySettings settings;
    // Object pose as last written by the step or read for a kinematic target.
    Vector3 position{0.f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 preStepVelocity{0.f};
    // Transform stamp of the last look at the object's pose.
    uint64_t seen = 0;
};

} // namespace vr
