/*
 * Hooks Bullet's per-pair callback to empty the kept contact points of unsolved pairs, then lets
 * the default callback run the usual collision test and refill them.
 */
#include "engine/physics/ContactDispatcher.h"

namespace vr {

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&ContactDispatcher::nearCallback);
}

bool ContactDispatcher::solved(const btCollisionObject& a, const btCollisionObject& b) {
    // Both sides must respond to contacts and at least one must be dynamic; two kinematic bodies
    // therefore count as unsolved.
    return a.hasContactResponse() && b.hasContactResponse() &&
           !(a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject());
}

void ContactDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A pair Bullet skips this step (both asleep) keeps what it touched.
    if (pair.m_algorithm && !solved(*a, *b) && dispatcher.needsCollision(a, b)) {
        // The cast holds because this callback is installed by this class's own constructor; the
        // shared array avoids an allocation per pair.
        btManifoldArray& manifolds = static_cast<ContactDispatcher&>(dispatcher).scratch_;
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        // Must come before the default callback, or the points found this step would be wiped too.
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
    defaultNearCallback(pair, dispatcher, info);
}

} // namespace vr
