#pragma once
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vr {

// World space: y up, +z forward along the track, +x right (left-handed, as the authored data
// assume). The quaternion maths is the ordinary one; only the GL backend flips z.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color fromHex(unsigned rgb, float alpha = 1.f) {
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
    Vector4 vec() const { return {r, g, b, a}; }
};

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

inline Vector3 forward() { return {0, 0, 1}; }
inline Vector3 up() { return {0, 1, 0}; }
inline Vector3 right() { return {1, 0, 0}; }

// Rotation applied about z, then x, then y (q = qy * qx * qz), angles in degrees.
Quaternion fromEuler(Vector3 degrees);
// Inverse of fromEuler; each angle read in [0, 360).
Vector3 toEuler(const Quaternion& q);
// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
Quaternion lookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
// Maps an angle in degrees into (-180, 180].
float signedAngle180(float degrees);
float repeat(float t, float length);
Matrix4 trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
} // namespace math

} // namespace vr
