#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Transient.h"

namespace vr {

struct BodyLink;
class Collider;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit values of Rigidbody constraints (the values authored templates use).
struct RigidbodyConstraints {
    static constexpr unsigned None = 0;
    static constexpr unsigned FreezePositionX = 1u << 1;
    static constexpr unsigned FreezePositionY = 1u << 2;
    static constexpr unsigned FreezePositionZ = 1u << 3;
    static constexpr unsigned FreezeRotationX = 1u << 4;
    static constexpr unsigned FreezeRotationY = 1u << 5;
    static constexpr unsigned FreezeRotationZ = 1u << 6;
    static constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
};

// A physical body. Dynamic bodies are moved by the step and write their pose back to the
// transform; writing the transform teleports them. Kinematic bodies follow their transform.
// The colliders on its object and on descendants without a body of their own move with it.
class Rigidbody : public Component {
    VR_COMPONENT(Rigidbody, Component)
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use) { useGravity_ = use; }
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned constraints) { constraints_ = constraints; }
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::FreezeRotation) != 0; }
    void setFreezeRotation(bool freeze);
    // In the object's local space; automatic: the mean centre of the attached solid colliders.
    Vector3 centerOfMass() const;
    void setCenterOfMass(const Vector3& local);
    void resetCenterOfMass() { automaticCenterOfMass_ = true; }
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const; // radians per second
    void setAngularVelocity(const Vector3& w);
    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The object's pose; setting it moves body and transform at once, as writing the transform
    // does at the next step (a teleport for a dynamic body, a push for a kinematic one).
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& r);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    // The solid collider at a child slot of the body's compound (contacts and ray hits).
    Collider* solidAt(int index) const;

    static void Describe(TypeBuilder<Rigidbody>& t);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    unsigned constraints_ = RigidbodyConstraints::None;
    bool automaticCenterOfMass_ = true;
    Vector3 centerOfMass_{0.f};
    // Velocities given while the body is not in the world yet.
    Vector3 pendingVelocity_{0.f};
    Vector3 pendingAngularVelocity_{0.f};
    Transient<BodyLink> link_;
};

} // namespace vr
