/*
 * Builds velocities and normalises directions.
 */
#include "game/anim/Velocity.h"

#include <cmath>

vr::Vector3 Velocity::Normalized(const vr::Vector3& v) {
    const float length2 = glm::dot(v, v);
    // (3, 4, 0) gives (0.6, 0.8, 0). An infinite or overflowing squared length also gives zero,
    // not NaN.
    return length2 > 0 && std::isfinite(length2) ? v / std::sqrt(length2) : vr::Vector3(0.f);
}

Velocity::Velocity(const vr::Vector3& d, float speed) : dir(Normalized(d)), v(speed), atten(1) {}

Velocity::Velocity(const vr::Vector3& d, float speed, float attenuation)
    : dir(d), v(speed), atten(attenuation), m_OriginalV(speed) {}
