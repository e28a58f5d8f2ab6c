#pragma once
#include "engine/core/Math.h"

namespace vr {

// One point of a contact, seen from the receiving collider: the normal points from the other
// collider towards this one; separation is negative while they overlap.
struct ContactPoint {
    Vector3 point{0.f};
    Vector3 normal{0.f, 1.f, 0.f};
    float separation = 0;
};

} // namespace vr
