/*
 * Forwards queries and settings to the physics world of the current engine, looked up anew on each
 * call. Without a world, raycasts come back empty and setters do nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace vr {

std::optional<RaycastHit> Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return std::nullopt;
    // The enum narrows to a bool here: Collide lets trigger colliders be hit, Ignore filters them
    // out.
    return world->raycast(origin, direction, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide);
}

std::vector<RaycastHit> Physics::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return {};
    return world->raycastAll(origin, direction, maxDistance, layerMask, triggers == QueryTriggerInteraction::Collide);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->ignoreLayerCollision(layerA, layerB, ignore);
}

// False without a world, and also for a layer index out of range, since collides answers true
// there.
bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world && !world->layerMatrix().collides(layerA, layerB);
}

Vector3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::current();
    // The same value the PhysicsWorld constructor sets, so callers read the default before a world
    // exists.
    return world ? world->gravity() : Vector3(0.f, -9.81f, 0.f);
}

void Physics::setGravity(const Vector3& g) {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->setGravity(g);
}

void Physics::syncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->syncTransforms();
}

} // namespace vr
