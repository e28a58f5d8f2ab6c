#include "engine/core/Math.h"

#include <cmath>

namespace vr::math {

Quaternion fromEuler(Vector3 d) {
    const Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

float repeat(float t, float length) {
    float r = t - std::floor(t / length) * length;
    return r >= length ? 0.f : r;
}

Vector3 toEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz; with m = R (column-major, m[col][row]):
    // m[2][1] = -sin(x), m[2][0] = cos x sin y, m[2][2] = cos x cos y,
    // m[0][1] = cos x sin z, m[1][1] = cos x cos z.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = glm::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {repeat(x * kRad2Deg, 360.f), repeat(y * kRad2Deg, 360.f), repeat(z * kRad2Deg, 360.f)};
}

Quaternion lookRotation(Vector3 forward, Vector3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along up: pick any perpendicular right.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float signedAngle180(float degrees) {
    float a = repeat(degrees, 360.f);
    return a > 180.f ? a - 360.f : a;
}

Matrix4 trs(const Vector3& p, const Quaternion& r, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1.f);
    return m;
}

} // namespace vr::math
