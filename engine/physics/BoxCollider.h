/*
 * A box collider that keeps its full size in local space; scaledSize turns it into scaled half
 * extents, and those are what buildShape receives as size.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace vr {

class BoxCollider : public Collider {
    VR_COMPONENT(BoxCollider, Collider)
public:
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& size) { size_ = size; }

    static void Describe(TypeBuilder<BoxCollider>& t);
    std::array<float, 4> scaledSize(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> buildShape(const std::array<float, 4>& size) const override;

private:
    Vector3 size_{1.f}; // full extents in local space
};

} // namespace vr
