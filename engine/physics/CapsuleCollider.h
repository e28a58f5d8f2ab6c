#pragma once
#include "engine/physics/Collider.h"

namespace vr {

// A capsule along one local axis; height counts the two caps, as authored data expect.
class CapsuleCollider : public Collider {
    VR_COMPONENT(CapsuleCollider, Collider)
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }
    float height() const { return height_; }
    void setHeight(float height) { height_ = height; }
    int direction() const { return direction_; }
    void setDirection(int axis) { direction_ = axis; }

    static void Describe(TypeBuilder<CapsuleCollider>& t);
    std::array<float, 4> scaledSize(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> buildShape(const std::array<float, 4>& size) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = Y;
};

} // namespace vr
