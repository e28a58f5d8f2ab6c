/*
 * Keeps a Bullet world in step with the scene: registered colliders, bodies and joints are plain
 * lists, and Bullet objects are made or altered when syncTransforms compares them with their
 * links. onFixedStep syncs, notes velocities, steps Bullet, writes poses back to the transforms
 * and then reports contacts. Solid colliders under a body become children of its compound shape;
 * triggers and bodiless colliders get a collision object of their own. rebuildCompound takes a
 * body out of the world and marks it dirty, and syncBody puts it back, so colliders must be synced
 * before bodies and bodies before joints.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderLink.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointLink.h"
#include "engine/physics/Rigidbody.h"

namespace vr {
namespace {

const bool kRegistered = SystemRegistry::add(PhysicsWorld::kSystemOrder,
                                             [](Engine& e) { return std::make_unique<PhysicsWorld>(e); });

// Rays need finite ends.
constexpr float kFarthestRay = 1e5f;
constexpr float kPoseEpsilon = 1e-5f;
// How far around a leaving or moving collider resting bodies are woken.
constexpr float kWakeMargin = 0.05f;
// How far ahead a moving box is stretched in the broad phase, in its own half sizes (a whole
// size: fewer tree searches for the runner and walkers, a few more pairs to look at).
constexpr float kBroadphasePrediction = 2.f;

// Colliders and bodies both store a ProxyTag as user pointer, which these casts rely on; another
// kind of object added to the world must do the same.
const ProxyTag* tagOf(const btBroadphaseProxy* proxy) {
    return static_cast<const ProxyTag*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// The chain of objects from this one up to its root, as one number.
uint64_t ancestryOf(const SceneObject& object) {
    // The parents are mixed in order, so a change in the chain is expected to give another number.
    // syncCollider compares it to avoid searching for a body after a plain move.
    uint64_t h = 0;
    for (const SceneObject* o = &object; o; o = o->parent())
        h ^= reinterpret_cast<uintptr_t>(o) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool samePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin().distance2(b.getOrigin()) < kPoseEpsilon * kPoseEpsilon &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.f - kPoseEpsilon;
}

// Per-second drag as Bullet's per-second damping fraction.
float damping(float drag) { return std::clamp(1.f - std::exp(-drag), 0.f, 1.f); }

// Three neighbouring bits stand for x, y and z; a set bit gives factor 0. With just the middle one
// set the result is (1, 0, 1).
btVector3 factors(unsigned constraints, unsigned firstBit) {
    return {(constraints & firstBit) ? 0.f : 1.f, (constraints & (firstBit << 1)) ? 0.f : 1.f,
            (constraints & (firstBit << 2)) ? 0.f : 1.f};
}

} // namespace

// Decides which collision objects may meet: never two static ones, never two parts of one
// body, never layers the matrix keeps apart.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
    const LayerCollisionMatrix* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ProxyTag* a = tagOf(p0);
        const ProxyTag* b = tagOf(p1);
        // A silent tag belongs to a body without solid colliders, whose placeholder sphere must
        // not touch anything.
        if (!a || !b || a->silent || b->silent) return false;
        if (!a->body && !b->body) return false;
        // Two null bodies were turned away above, so equality here means a body and its own
        // trigger, or two triggers of one body.
        if (a->body == b->body) return false;
        return matrix->collides(a->layer, b->layer);
    }
};

PhysicsWorld::PhysicsWorld(Engine&)
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<ContactDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get())),
      filter_(std::make_unique<Filter>()) {
    filter_->matrix = &matrix_;
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders are re-boxed only when they move.
    world_->setForceUpdateAllAabbs(false);
    // A moving box is stretched ahead along its motion, so a runner or a walker is re-filed in
    // the broad phase (a tree search for new pairs) every few steps rather than every step.
    // Pairs then outlive their overlap; the dispatcher keeps their contacts current.
    static_cast<btDbvtBroadphase&>(*broadphase_).setVelocityPrediction(kBroadphasePrediction);
}

// Constraints refer to bodies, so joints go first. Each remove clears the component's link_, which
// tells a Joint destroyed later that it has nothing to withdraw.
PhysicsWorld::~PhysicsWorld() {
    while (!joints_.empty()) remove(*joints_.back());
    while (!colliders_.empty()) remove(*colliders_.back());
    while (!bodies_.empty()) remove(*bodies_.back());
}

PhysicsWorld* PhysicsWorld::current() {
    Engine* engine = Engine::tryCurrent();
    return engine ? engine->system<PhysicsWorld>() : nullptr;
}

// Constant-time removal that does not keep order: taking A from [A, B, C] moves C into slot 0 and
// leaves [C, B]. The link holds the slot, so it must still exist; callers reset it afterwards.
template <class T>
void PhysicsWorld::unlist(std::vector<T*>& list, T& item) {
    const size_t slot = item.link_->slot;
    T* last = list.back();
    list[slot] = last;
    last->link_->slot = slot;
    list.pop_back();
}

// ---- frame step ----

void PhysicsWorld::onFixedStep(float dt) {
    stepping_ = true;
    syncTransforms();
    stepping_ = false;
    // Taken before the step, since the solver changes velocities on impact and the contact events
    // report the approach. A kinematic body's speed comes from its new pose against the last one:
    // 0.1 units in 0.02 s is 5 units per second.
    for (Rigidbody* b : bodies_) {
        BodyLink& B = *b->link_;
        if (!B.inWorld) continue;
        const btRigidBody& body = *B.body;
        B.preStepVelocity = B.settings.isKinematic
                                ? bt::vec(body.getWorldTransform().getOrigin() -
                                          body.getInterpolationWorldTransform().getOrigin()) /
                                      dt
                                : bt::vec(body.getLinearVelocity());
    }
    // With zero substeps Bullet advances by the whole dt in one step instead of collecting time.
    world_->stepSimulation(dt, 0, dt);
    writeBack();
    contacts_.collect(*dispatcher_, matrix_);
    contacts_.deliver();
}

void PhysicsWorld::syncTransforms() {
    // Drop what was destroyed since the last look (deferred destroys keep hooks for later).
    for (size_t i = 0; i < joints_.size();) {
        // remove moves the last joint into slot i, so i stays put to look at it next.
        if (joints_[i]->destroyed()) remove(*joints_[i]);
        else ++i;
    }
    for (size_t i = 0; i < bodies_.size();) {
        if (bodies_[i]->destroyed()) remove(*bodies_[i]);
        else ++i;
    }
    for (size_t i = 0; i < colliders_.size();) {
        if (colliders_[i]->destroyed()) remove(*colliders_[i]);
        else syncCollider(*colliders_[i++]);
    }
    for (Rigidbody* b : bodies_) syncBody(*b);
    for (Joint* j : joints_) syncJoint(*j);
}

void PhysicsWorld::writeBack() {
    for (Rigidbody* b : bodies_) {
        BodyLink& B = *b->link_;
        if (!B.inWorld || B.settings.isKinematic || !B.body->isActive()) continue;
        const btTransform& frame = B.body->getWorldTransform();
        const Quaternion q = bt::quat(frame.getRotation());
        Transform& t = b->transform();
        // Bullet's origin is the centre of mass. With centre (0, 1, 0), scale 2 and no rotation, a
        // Bullet origin at (0, 5, 0) puts the object at (0, 3, 0).
        t.setPositionAndRotation(bt::vec(frame.getOrigin()) - q * (t.lossyScale() * B.settings.centerOfMass), q);
        B.position = t.position();
        B.rotation = t.rotation();
        // The pose now matches Bullet's: only a later write needs reading again.
        B.seen = Transform::changeStamp();
    }
}

// ---- colliders ----

void PhysicsWorld::add(Collider& c) {
    if (c.link_) return;
    ColliderLink& L = c.link_.emplace();
    L.slot = colliders_.size();
    L.tag.collider = &c;
    colliders_.push_back(&c);
}

void PhysicsWorld::remove(Collider& c) {
    if (!c.link_) return;
    // detachCollider and unlist read the link, so it is reset last. forget makes open contacts end
    // without an exit.
    detachCollider(c);
    contacts_.forget(c);
    unlist(colliders_, c);
    c.link_.reset();
}

// The nearest Rigidbody upwards decides. If that one is not registered the collider counts as
// having none, even with another body higher up.
Rigidbody* PhysicsWorld::findBody(const Collider& c) const {
    if (c.staticOnly()) return nullptr;
    for (const SceneObject* o = c.gameObject(); o; o = o->parent())
        if (Rigidbody* body = o->getComponent<Rigidbody>()) return body->link_ ? body : nullptr;
    return nullptr;
}

void PhysicsWorld::syncCollider(Collider& c) {
    ColliderLink& L = *c.link_;
    const SceneObject* object = c.gameObject();
    // Most of a level stands still: its poses and scales are read only after a move.
    const Transform& t = c.transform();
    // movedSince is the cheap test; the scale and the placement are read again after a move. Size,
    // layer and trigger flag are compared at each sync because they can change without one.
    const bool moved = !L.built || t.movedSince(L.seen);
    Rigidbody* body = L.body;
    // Re-parenting the collider or anything above it moves it too.
    if (moved || L.refind) {
        const uint64_t ancestry = ancestryOf(*object);
        if (!L.built || L.refind || ancestry != L.ancestry) body = findBody(c);
        L.refind = false;
        L.ancestry = ancestry;
    }
    if (moved) L.scale = t.lossyScale();
    L.seen = Transform::changeStamp();
    const auto size = c.scaledSize(L.scale);
    const int layer = object->layer();
    // Anything that changes the shape, the owner or the filtering needs a rebuild. A mere move
    // re-places a collider with its own object; solid parts of a body are moved by
    // updateChildPoses.
    if (!L.built || body != L.body || size != L.size || c.isTrigger_ != L.trigger || layer != L.layer)
        rebuildCollider(c, body, size, layer);
    else if (L.object && (moved || c.center_ != L.center))
        placeStandalone(c);
}

void PhysicsWorld::rebuildCollider(Collider& c, Rigidbody* body, const std::array<float, 4>& size, int layer) {
    // The old shape must be out of Bullet's objects before L.shape lets go of it below.
    detachCollider(c);
    ColliderLink& L = *c.link_;
    L.shape = c.buildShape(size);
    L.size = size;
    L.trigger = c.isTrigger_;
    L.layer = layer;
    L.body = body;
    L.tag = {&c, body, layer, false};
    L.built = true;
    // A trigger stays out of the compound, since it needs a no-response flag that Bullet holds per
    // object, not per child.
    if (body && !L.trigger) {
        body->link_->solids.push_back(&c);
        rebuildCompound(*body);
    } else {
        makeStandalone(c);
    }
}

void PhysicsWorld::detachCollider(Collider& c) {
    ColliderLink& L = *c.link_;
    if (L.object) {
        if (L.inWorld) {
            // Done while the object still has its box in the broad phase: whatever rested on it
            // must start to fall. Triggers carry nothing.
            if (!L.trigger) wakeAround(*L.object);
            world_->removeCollisionObject(L.object.get());
        }
        L.object.reset();
    }
    if (L.childIndex >= 0 && L.body) {
        if (L.body->link_->inWorld) wakeAround(*L.body->link_->body);
        leaveBody(*L.body, c);
    }
    L.childIndex = -1;
    L.inWorld = false;
    L.built = false;
}

void PhysicsWorld::makeStandalone(Collider& c) {
    ColliderLink& L = *c.link_;
    L.object = std::make_unique<btCollisionObject>();
    L.object->setCollisionShape(L.shape.get());
    L.object->setUserPointer(&L.tag);
    // A trigger of a body moves along with it, hence kinematic; a collider without a body is
    // static. Triggers report contacts without pushing.
    int flags = L.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (L.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    L.object->setCollisionFlags(flags);
    // Static objects sleep (Bullet skips them until something awake comes near); riders of a
    // body stay awake so they meet static colliders too.
    L.object->forceActivationState(L.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const Transform& t = c.transform();
    L.center = c.center_;
    L.position = t.transformPoint(c.center_);
    L.rotation = t.rotation();
    L.object->setWorldTransform(bt::pose(L.position, L.rotation));
    // The tag and flags must be set by now, because adding the object creates its pairs through
    // Filter. Layers are judged there, so Bullet's own group and mask stay wide.
    world_->addCollisionObject(L.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    L.inWorld = true;
}

void PhysicsWorld::placeStandalone(Collider& c) {
    ColliderLink& L = *c.link_;
    const Transform& t = c.transform();
    L.center = c.center_;
    const Vector3 p = t.transformPoint(c.center_);
    const Quaternion q = t.rotation();
    if (p == L.position && q == L.rotation) return;
    L.position = p;
    L.rotation = q;
    const bool wakes = !L.body && !L.trigger;
    // Bodies resting at the old place are woken before the move, those at the new place after
    // refreshBox has updated the box that wakeAround reads.
    if (wakes) wakeAround(*L.object);
    L.object->setWorldTransform(bt::pose(p, q));
    refreshBox(*L.object);
    if (wakes) wakeAround(*L.object);
}

void PhysicsWorld::refreshBox(btCollisionObject& object) {
    // The step re-boxes every awake object before it looks for pairs: doing it here as well
    // would search the broad phase twice. Queries between steps need the box now.
    if (stepping_ && object.isActive()) return;
    world_->updateSingleAabb(&object);
}

void PhysicsWorld::wakeAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (!o->isStaticOrKinematicObject()) o->activate(true);
            return true;
        }
    } wake;
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    broadphase_->aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, wake);
}

// ---- bodies ----

void PhysicsWorld::add(Rigidbody& b) {
    if (b.link_) return;
    BodyLink& B = b.link_.emplace();
    B.slot = bodies_.size();
    B.tag.body = &b;
    // A btRigidBody needs some shape; this one serves while the body has no solids or its compound
    // is being replaced.
    B.placeholder = std::make_unique<btSphereShape>(0.1f);
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, B.placeholder.get());
    B.body = std::make_unique<btRigidBody>(info);
    B.body->setUserPointer(&B.tag);
    bodies_.push_back(&b);
    // Only the colliders at or below the body may now belong to it; a body that leaves lets
    // go of its own colliders below.
    b.gameObject()->visit(false, [](const SceneObject& o) {
        for (const auto& component : o.components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->link_) c->link_->refind = true;
        return true;
    });
}

void PhysicsWorld::remove(Rigidbody& b) {
    if (!b.link_) return;
    BodyLink& B = *b.link_;
    // Constraints point at the btRigidBody that dies with the link, so they go first; the joints
    // stay listed and can be rebuilt.
    dropJointsOf(B.body.get());
    if (B.inWorld) {
        wakeAround(*B.body);
        // Kept on the component, so a dynamic body added again resumes its motion when
        // configureBody first runs.
        b.pendingVelocity_ = bt::vec(B.body->getLinearVelocity());
        b.pendingAngularVelocity_ = bt::vec(B.body->getAngularVelocity());
        world_->removeRigidBody(B.body.get());
    }
    // Its colliders turn static (or join a body further up) at the next look.
    for (Collider* c : colliders_) {
        ColliderLink& L = *c->link_;
        // Colliders must let go here: detachCollider follows L.body to its link, which is about to
        // vanish. Clearing built makes the next sync rebuild them.
        if (L.body != &b) continue;
        if (L.object) {
            if (L.inWorld) world_->removeCollisionObject(L.object.get());
            L.object.reset();
        }
        L.inWorld = false;
        L.childIndex = -1;
        L.body = nullptr;
        L.built = false;
    }
    B.body->setCollisionShape(B.placeholder.get());
    unlist(bodies_, b);
    b.link_.reset();
}

void PhysicsWorld::place(Rigidbody& b) {
    // A body not yet in the world needs nothing: configureBody reads the transform when it goes
    // in.
    if (b.link_ && b.link_->inWorld) setBodyPose(b);
}

void PhysicsWorld::setBodyPose(Rigidbody& b) {
    BodyLink& B = *b.link_;
    const Transform& t = b.transform();
    B.position = t.position();
    B.rotation = t.rotation();
    // Kinematic: a target, so Bullet derives the velocity that pushes what it meets; dynamic:
    // a teleport.
    const btTransform frame = bt::pose(t.transformPoint(B.settings.centerOfMass), B.rotation);
    B.body->setWorldTransform(frame);
    if (!B.settings.isKinematic) {
        B.body->setInterpolationWorldTransform(frame);
        B.body->activate(true);
    }
    refreshBox(*B.body);
}

// The automatic result is in the object's unscaled local space. Two own colliders centred at (0,
// 1, 0) and (0, 3, 0) give (0, 2, 0), whatever their sizes; without an own solid the origin is
// used.
Vector3 PhysicsWorld::resolvedCenterOfMass(const Rigidbody& b) const {
    if (!b.automaticCenterOfMass_) return b.centerOfMass_;
    // The mean centre of the body's own solid colliders (children would make it wobble).
    Vector3 sum(0.f);
    int n = 0;
    for (const Collider* c : b.link_->solids)
        if (c->gameObject() == b.gameObject()) {
            sum += c->center_;
            ++n;
        }
    return n ? sum / float(n) : Vector3(0.f);
}

void PhysicsWorld::syncBody(Rigidbody& b) {
    BodyLink& B = *b.link_;
    BodySettings s;
    s.mass = std::max(b.mass_, kMinMass);
    s.drag = b.drag_;
    s.angularDrag = b.angularDrag_;
    s.useGravity = b.useGravity_;
    s.isKinematic = b.isKinematic_;
    s.constraints = b.constraints_;
    s.centerOfMass = resolvedCenterOfMass(b);
    s.layer = b.gameObject()->layer();
    const Transform& t = b.transform();
    // Changed settings take the body out and configure it afresh. Otherwise the pose is sent to
    // Bullet when the transform differs from what was last recorded, as by writeBack, so the
    // engine's own writes do not come back as teleports.
    if (B.dirty || !(s == B.settings)) {
        B.settings = s;
        configureBody(b);
    } else {
        updateChildPoses(b);
        if (t.movedSince(B.seen) && (t.position() != B.position || t.rotation() != B.rotation)) setBodyPose(b);
    }
    B.seen = Transform::changeStamp();
}

void PhysicsWorld::configureBody(Rigidbody& b) {
    BodyLink& B = *b.link_;
    btRigidBody& body = *B.body;
    const BodySettings& s = B.settings;
    const bool wasKinematic = (body.getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    // Bullet files a body by its flags and shape when it is added, so changes are made outside the
    // world.
    if (B.inWorld) {
        world_->removeRigidBody(&body);
        B.inWorld = false;
    }
    const bool solid = !B.solids.empty();
    // Child poses come first, because canUseShapeDirectly judges the single child by its pose.
    if (solid) updateChildPoses(b);
    B.direct = solid && canUseShapeDirectly(b);
    btCollisionShape* shape = B.placeholder.get();
    if (B.direct) shape = B.solids.front()->link_->shape.get();
    else if (solid) shape = B.compound.get();
    body.setCollisionShape(shape);
    B.tag.layer = s.layer;
    B.tag.silent = !solid;

    const int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (s.isKinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(s.mass, inertia);
        body.setMassProps(s.mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // Without this flag Bullet would overwrite the body's gravity with the world's on addRigidBody
    // and setGravity.
    body.setFlags(s.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(s.useGravity ? world_->getGravity() : btVector3(0, 0, 0));
    // Bullet keeps (1 - damping) of the speed per second. A drag of 1 becomes 1 - e^-1 = 0.632, so
    // 0.368 of the speed is left after a second.
    body.setDamping(damping(s.drag), damping(s.angularDrag));
    body.setLinearFactor(factors(s.constraints, RigidbodyConstraints::FreezePositionX));
    body.setAngularFactor(factors(s.constraints, RigidbodyConstraints::FreezeRotationX));
    body.updateInertiaTensor();

    // Pending velocities are used at the first configuration of a link; later ones keep the live
    // velocity that Bullet holds.
    if (!B.configured) {
        body.setLinearVelocity(bt::vec(b.pendingVelocity_) * body.getLinearFactor());
        body.setAngularVelocity(bt::vec(b.pendingAngularVelocity_) * body.getAngularFactor());
        b.pendingVelocity_ = b.pendingAngularVelocity_ = Vector3(0.f);
    }
    // Frozen axes stop at once (Bullet's factors only filter what comes later).
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    if (s.isKinematic || wasKinematic) {
        // A body that was carried starts free at rest.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    const Transform& t = b.transform();
    B.position = t.position();
    B.rotation = t.rotation();
    const btTransform frame = bt::pose(t.transformPoint(s.centerOfMass), B.rotation);
    // Both poses are set, so Bullet sees no motion between them and derives no velocity from it.
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    world_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    B.inWorld = true;
    B.dirty = false;
    B.configured = true;
}

void PhysicsWorld::rebuildCompound(Rigidbody& b) {
    BodyLink& B = *b.link_;
    // Pairs cache the compound's children: take the body out before touching them.
    if (B.inWorld) {
        world_->removeRigidBody(B.body.get());
        B.inWorld = false;
    }
    // The old compound is about to be destroyed, so the body must not point at it.
    B.body->setCollisionShape(B.placeholder.get());
    B.direct = false;
    B.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(B.solids.size()));
    for (size_t i = 0; i < B.solids.size(); ++i) {
        ColliderLink& L = *B.solids[i]->link_;
        L.childIndex = static_cast<int>(i);
        btTransform identity;
        identity.setIdentity();
        B.compound->addChildShape(identity, L.shape.get());
    }
    B.dirty = true;
}

void PhysicsWorld::updateChildPoses(Rigidbody& b) {
    BodyLink& B = *b.link_;
    if (!B.compound) return;
    const Transform& bt = b.transform();
    const Vector3 com = B.settings.centerOfMass;
    bool changed = false;
    for (size_t i = 0; i < B.solids.size(); ++i) {
        const Collider& c = *B.solids[i];
        btTransform pose;
        if (c.gameObject() == b.gameObject()) {
            // Same object: a fixed offset, no need for (noisy) world maths.
            pose.setIdentity();
            // Scaled offset from the centre of mass: with scale 2, centre (0, 1, 0) and mass
            // centre (0, 0.5, 0) the child sits at (0, 1, 0).
            pose.setOrigin(bt::vec(bt.lossyScale() * (c.center_ - com)));
        } else {
            // World offset turned into the body's axes. It already includes scale, which the
            // body's Bullet frame does not carry.
            const Quaternion inverse = glm::inverse(bt.rotation());
            const Transform& ct = c.transform();
            pose = bt::pose(inverse * (ct.transformPoint(c.center_) - bt.transformPoint(com)), inverse * ct.rotation());
        }
        if (samePose(pose, B.compound->getChildTransform(static_cast<int>(i)))) continue;
        // The false puts off the bounds, which are then recomputed once after the loop.
        B.compound->updateChildTransform(static_cast<int>(i), pose, false);
        changed = true;
    }
    if (!changed) return;
    B.compound->recalculateLocalAabb();
    // The body's own shape no longer sits at its centre: it needs the compound after all.
    if (B.direct) B.dirty = true;
}

// A lone collider at the centre of mass can skip the compound's extra layer. Checking the count
// first also ensures there is a child 0 to compare.
bool PhysicsWorld::canUseShapeDirectly(const Rigidbody& b) const {
    const BodyLink& B = *b.link_;
    if (B.solids.size() != 1 || B.solids.front()->gameObject() != b.gameObject()) return false;
    btTransform identity;
    identity.setIdentity();
    return samePose(B.compound->getChildTransform(0), identity);
}

void PhysicsWorld::leaveBody(Rigidbody& b, Collider& c) {
    std::erase(b.link_->solids, &c);
    rebuildCompound(b);
}

// ---- joints ----

void PhysicsWorld::add(Joint& j) {
    if (j.link_) return;
    JointLink& J = j.link_.emplace();
    J.slot = joints_.size();
    joints_.push_back(&j);
}

void PhysicsWorld::remove(Joint& j) {
    if (!j.link_) return;
    dropJoint(j);
    unlist(joints_, j);
    j.link_.reset();
}

void PhysicsWorld::dropJoint(Joint& j) {
    JointLink& J = *j.link_;
    // Taken out of the world before it is freed, as Bullet holds a raw pointer.
    if (J.constraint) world_->removeConstraint(J.constraint.get());
    J.constraint.reset();
    J.a = J.b = nullptr;
}

void PhysicsWorld::dropJointsOf(const btRigidBody* body) {
    for (Joint* j : joints_)
        if (j->link_->a == body || j->link_->b == body) dropJoint(*j);
}

void PhysicsWorld::syncJoint(Joint& j) {
    JointLink& J = *j.link_;
    auto inWorld = [](const Rigidbody* r) -> btRigidBody* {
        return r && r->link_ && r->link_->inWorld ? r->link_->body.get() : nullptr;
    };
    const Rigidbody* own = j.gameObject()->getComponent<Rigidbody>();
    btRigidBody* a = inWorld(own);
    // Tells a joint without a connected body, which ties to the world, from one whose body is not
    // simulated at the moment; the latter waits.
    const bool wantsOther = !(j.connectedBody_ == Handle<Rigidbody>());
    btRigidBody* b = inWorld(j.connectedBody_.get());
    // A body that came or went leaves the constraint built on the wrong pair; it is dropped and,
    // if the needed ends are there, built again below.
    if (J.constraint && (J.a != a || J.b != b)) dropJoint(j);
    if (J.constraint || !a || (wantsOther && !b) || a == b) return;

    Vector3 axis = j.axis_;
    if (glm::dot(axis, axis) < 1e-12f) axis = Vector3(1, 0, 0);
    btVector3 column(0, 0, 0);
    column[std::clamp(j.axisColumn(), 0, 2)] = 1;
    // Turns the chosen frame column onto the axis; for the hinge, axisColumn is 2, so its z lies
    // along axis.
    const btQuaternion basis = shortestArcQuat(column, bt::vec(glm::normalize(axis)));
    const Transform& t = own->transform();
    const btTransform frameWorld(bt::quat(t.rotation()) * basis, bt::vec(t.transformPoint(j.anchor_)));
    // The same world frame is expressed relative to both bodies, which makes their present pose
    // the rest pose.
    const btTransform frameA = a->getWorldTransform().inverse() * frameWorld;
    const btTransform frameB = b ? b->getWorldTransform().inverse() * frameWorld : frameWorld;
    // A joint to the world holds on to Bullet's fixed body, whose frame is the world's.
    J.constraint = j.makeConstraint(*a, b ? *b : btTypedConstraint::getFixedBody(), frameA, frameB);
    if (!J.constraint) return;
    // Bullet's second argument disables collision between the pair, hence the negation.
    world_->addConstraint(J.constraint.get(), !j.enableCollision_);
    J.a = a;
    J.b = b;
}

// ---- settings and queries ----

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!matrix_.ignore(a, b, ignore)) {
        Log::error("ignoreLayerCollision: layer " + std::to_string(a) + " or " + std::to_string(b) + " is out of range");
        return;
    }
    refreshAllProxies();
}

void PhysicsWorld::refreshAllProxies() {
    auto& objects = world_->getCollisionObjectArray();
    // Cached pairs were admitted under the old matrix. Refreshing removes and recreates each broad
    // phase proxy, so its pairs pass Filter again.
    for (int i = 0; i < objects.size(); ++i) world_->refreshBroadphaseProxy(objects[i]);
}

Vector3 PhysicsWorld::gravity() const { return bt::vec(world_->getGravity()); }

void PhysicsWorld::setGravity(const Vector3& g) {
    if (!finite(g)) return;
    world_->setGravity(bt::vec(g));
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    const float length2 = glm::dot(direction, direction);
    // The negated comparisons also turn away NaN, for which > is false.
    if (!finite(origin) || !finite(direction) || !(length2 > 1e-12f) || !(maxDistance > 0)) return hits;
    syncTransforms();
    const float distance = std::min(maxDistance, kFarthestRay);
    const Vector3 to = origin + direction / std::sqrt(length2) * distance;

    struct Collect : btCollisionWorld::RayResultCallback {
        struct Raw {
            Collider* collider;
            float fraction;
            btVector3 normal;
        };
        std::vector<Raw> raw;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const auto* tag = static_cast<const ProxyTag*>(r.m_collisionObject->getUserPointer());
            // For a compound, Bullet passes the child's index as the triangle index; -1 is used
            // when it names no part.
            Collider* c = tag ? tag->colliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
            if (!c) return m_closestHitFraction;
            btVector3 normal = r.m_hitNormalLocal;
            if (!normalInWorldSpace) normal = r.m_collisionObject->getWorldTransform().getBasis() * normal;
            raw.push_back({c, r.m_hitFraction, normal});
            // Keep the fraction at 1: every hit along the whole ray is wanted.
            return m_closestHitFraction;
        }
    } collect;
    // The default ray test is approximate: it hits curved shapes some millimetres early.
    collect.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(bt::vec(origin), bt::vec(to), collect);
    for (const auto& r : collect.raw) {
        const ColliderLink* L = r.collider->link_.get();
        // Layer and trigger come from the link, which syncTransforms has just refreshed.
        if (!L || !((layerMask >> L->layer) & 1u) || (L->trigger && !hitTriggers)) continue;
        hits.push_back({origin + (to - origin) * r.fraction, bt::vec(r.normal.normalized()), r.fraction * distance,
                        Handle<Collider>(r.collider)});
    }

    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    // One hit per collider, the nearest (a ground plane can report two triangles).
    std::vector<RaycastHit> unique;
    unique.reserve(hits.size());
    // The hits are sorted, so the first one met for a collider is its nearest.
    for (const RaycastHit& h : hits)
        if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.hitCollider == h.hitCollider; }))
            unique.push_back(h);
    return unique;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) {
    auto hits = raycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

} // namespace vr
