/*
 * Turns a radius and a scale into a Bullet sphere, passing the scaled radius from scaledSize() to
 * buildShape() in slot 0.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace vr {

VR_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius_); }

std::array<float, 4> SphereCollider::scaledSize(const Vector3& s) const {
    const Vector3 a = glm::abs(s);
    // The largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    return {std::abs(radius_) * std::max({a.x, a.y, a.z}), 0.f, 0.f, 0.f};
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(const std::array<float, 4>& size) const {
    // The floor keeps a zero radius or scale from producing an empty sphere.
    return std::make_unique<btSphereShape>(std::max(size[0], 1e-4f));
}

} // namespace vr
