#pragma once
#include <memory>

#include "engine/physics/BulletMath.h"

namespace vr {

// A registered joint's Bullet constraint and the bodies it was built between.
struct JointLink {
    std::unique_ptr<btTypedConstraint> constraint;
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;
    size_t slot = 0;
};

} // namespace vr
