/*
 * Supplies Bullet with an endless plane whose local normal is +Y at offset 0, with a size that
 * ignores scale.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/physics/BulletMath.h"

namespace vr {

VR_REGISTER_COMPONENT(PlaneCollider);

std::array<float, 4> PlaneCollider::scaledSize(const Vector3&) const { return {}; }

std::unique_ptr<btCollisionShape> PlaneCollider::buildShape(const std::array<float, 4>&) const {
    return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.f);
}

} // namespace vr
