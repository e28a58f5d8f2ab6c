#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace vr {

VR_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size_); }

std::array<float, 4> BoxCollider::scaledSize(const Vector3& s) const {
    const Vector3 half = glm::abs(size_ * s) * 0.5f;
    return {half.x, half.y, half.z, 0.f};
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(const std::array<float, 4>& half) const {
    constexpr float kMinHalf = 1e-4f;
    const btVector3 extents(std::max(half[0], kMinHalf), std::max(half[1], kMinHalf), std::max(half[2], kMinHalf));
    auto shape = std::make_unique<btBoxShape>(extents);
    // Bullet keeps the outer size but rounds the corners by the margin: keep thin boxes boxy.
    const float smallest = std::min({extents.x(), extents.y(), extents.z()});
    shape->setMargin(std::min(shape->getMargin(), smallest * 0.5f));
    return shape;
}

} // namespace vr
