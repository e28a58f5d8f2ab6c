#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTransform;
struct btOverlapFilterCallback;

namespace vr {

class Collider;
class Engine;
class Joint;
class Rigidbody;

// The Bullet world of one engine's scene. Each fixed step it brings Bullet up to date with the
// scene (poses, flags, layers, shapes), steps once, writes dynamic poses back and delivers the
// contact events of the step.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr float kMinMass = 1e-6f;
    static constexpr int kSystemOrder = 100;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    // The current engine's world, or null.
    static PhysicsWorld* current();

    void onFixedStep(float dt) override;

    // Components join and leave from their enable / disable hooks.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Joint& joint);
    void remove(Joint& joint);
    // Puts a body where its transform is now: a teleport for a dynamic body, a move for a
    // kinematic one (as if its transform had been written).
    void place(Rigidbody& body);

    // Reads every change made to the scene since the last step (also done before each query).
    void syncTransforms();

    // Hits sorted by distance, one per collider.
    std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       uint32_t layerMask, bool hitTriggers);
    std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      uint32_t layerMask, bool hitTriggers);

    const LayerCollisionMatrix& layerMatrix() const { return matrix_; }
    void ignoreLayerCollision(int a, int b, bool ignore);
    Vector3 gravity() const;
    void setGravity(const Vector3& g);

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    size_t touchingPairs() const { return contacts_.touchingPairs(); }

private:
    struct Filter;

    void syncCollider(Collider& c);
    void rebuildCollider(Collider& c, Rigidbody* body, const std::array<float, 4>& size, int layer);
    void detachCollider(Collider& c);
    void makeStandalone(Collider& c);
    void placeStandalone(Collider& c);
    // Bullet wakes nothing when a collider leaves or a static one moves: bodies resting on it
    // would sleep on in mid-air.
    void wakeAround(const btCollisionObject& object);
    // Brings a moved object's broad-phase box up to date (or leaves it to the step).
    void refreshBox(btCollisionObject& object);
    Rigidbody* findBody(const Collider& c) const;

    void syncBody(Rigidbody& b);
    void setBodyPose(Rigidbody& b);
    void configureBody(Rigidbody& b);
    void rebuildCompound(Rigidbody& b);
    void updateChildPoses(Rigidbody& b);
    bool canUseShapeDirectly(const Rigidbody& b) const;
    void leaveBody(Rigidbody& b, Collider& c);
    void writeBack();
    Vector3 resolvedCenterOfMass(const Rigidbody& b) const;

    void syncJoint(Joint& j);
    void dropJoint(Joint& j);
    void dropJointsOf(const btRigidBody* body);

    void refreshAllProxies();
    template <class T>
    static void unlist(std::vector<T*>& list, T& item);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<Filter> filter_;
    LayerCollisionMatrix matrix_;
    ContactTracker contacts_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    bool stepping_ = false;
};

} // namespace vr
