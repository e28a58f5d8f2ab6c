#pragma once
#include "engine/physics/Collider.h"

namespace vr {

// An endless ground plane through the object's centre point, facing the object's up. Always
// static, even below a body.
class PlaneCollider : public Collider {
    VR_COMPONENT(PlaneCollider, Collider)
public:
    std::array<float, 4> scaledSize(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> buildShape(const std::array<float, 4>& size) const override;
    bool staticOnly() const override { return true; }
};

} // namespace vr
