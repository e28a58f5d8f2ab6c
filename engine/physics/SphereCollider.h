/*
 * Declares a collider whose single setting is an unscaled radius; the scale comes in through
 * scaledSize().
 */
#pragma once
#include "engine/physics/Collider.h"

namespace vr {

class SphereCollider : public Collider {
    VR_COMPONENT(SphereCollider, Collider)
public:
    float radius() const { return radius_; }
    // Takes negative values too; scaledSize() drops the sign.
    void setRadius(float radius) { radius_ = radius; }

    static void Describe(TypeBuilder<SphereCollider>& t);
    std::array<float, 4> scaledSize(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> buildShape(const std::array<float, 4>& size) const override;

private:
    float radius_ = 0.5f;
};

} // namespace vr
