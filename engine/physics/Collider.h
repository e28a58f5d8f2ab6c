#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Transient.h"

class btCollisionShape;

namespace vr {

struct ColliderLink;
class Rigidbody;

// Base of the collider shapes. Without a body above it a collider is static and follows its
// object; with one it moves with that body. Triggers report overlaps and push nothing.
class Collider : public Component {
    VR_ABSTRACT_COMPONENT(Collider, Component)
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // Offset of the shape in the object's local space.
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& center) { center_ = center; }
    // The body this collider moves with, or null when it is static (or not in the world).
    Rigidbody* attachedRigidbody() const;

    static void Describe(TypeBuilder<Collider>& t);

    // Shape dimensions with the object's scale applied; a change rebuilds the shape.
    virtual std::array<float, 4> scaledSize(const Vector3& lossyScale) const = 0;
    virtual std::unique_ptr<btCollisionShape> buildShape(const std::array<float, 4>& size) const = 0;
    // Ground planes never join a body: they stay static wherever they sit.
    virtual bool staticOnly() const { return false; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    // As the world last built it.
    bool inWorld() const;
    int layerInWorld() const;
    bool triggerInWorld() const;

    bool isTrigger_ = false;
    Vector3 center_{0.f};
    Transient<ColliderLink> link_;
};

} // namespace vr
