#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Transient.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace vr {

struct JointLink;

// Ties the body on this object to `connectedBody` (or to its current place in the world when
// none) at `anchor`, with `axis` as the joint's main axis, both in this object's local space.
// The rest pose is the pose both bodies have when the joint is built.
class Joint : public Component {
    VR_ABSTRACT_COMPONENT(Joint, Component)
public:
    Joint();
    Joint(const Joint& other);
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* body) { connectedBody_ = Handle<Rigidbody>(body); }
    const Vector3& anchor() const { return anchor_; }
    void setAnchor(const Vector3& anchor) { anchor_ = anchor; }
    const Vector3& axis() const { return axis_; }
    void setAxis(const Vector3& axis) { axis_ = axis; }
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable) { enableCollision_ = enable; }

    static void Describe(TypeBuilder<Joint>& t);

    // Which column of the joint frame carries `axis` (Bullet's hinge turns about z, the cone's
    // twist is about x). A joint to the world gets Bullet's fixed body as `b`.
    virtual int axisColumn() const = 0;
    virtual std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const = 0;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    Handle<Rigidbody> connectedBody_;
    Vector3 anchor_{0.f};
    Vector3 axis_{1.f, 0.f, 0.f};
    bool enableCollision_ = false;
    Transient<JointLink> link_;
};

} // namespace vr
