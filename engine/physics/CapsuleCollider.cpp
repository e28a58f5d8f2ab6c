/*
 * Turns the authored radius, height and axis into a Bullet capsule in two steps: scaledSize packs
 * the scaled radius, full height and axis index into an array, and buildShape reads them back in
 * that order.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace vr {

VR_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
}

std::array<float, 4> CapsuleCollider::scaledSize(const Vector3& s) const {
    const int axis = std::clamp(direction_, 0, 2);
    const Vector3 a = glm::abs(s);
    // The cross-section must stay round, so the larger sideways scale wins: for axis Y and scale
    // (2, 1, 3), radius 0.5 becomes 1.5 and height 2 is raised to 3, leaving no cylinder.
    const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    const float radius = std::abs(radius_) * across;
    const float height = std::max(std::abs(height_) * a[axis], 2.f * radius);
    return {radius, height, static_cast<float>(axis), 0.f};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(const std::array<float, 4>& size) const {
    const float radius = std::max(size[0], 1e-4f);
    // Bullet wants the length between the cap centres, so both caps come off.
    const float cylinder = std::max(size[1] - 2.f * radius, 0.f);
    switch (static_cast<int>(size[2])) {
    case X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

} // namespace vr
