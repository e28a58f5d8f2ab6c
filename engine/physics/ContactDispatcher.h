#pragma once
#include "engine/physics/BulletMath.h"

namespace vr {

// Bullet's dispatcher, except that a pair nothing is solved for (a trigger, or no dynamic body
// on either side) starts each step without the points it kept. Bullet keeps points from step
// to step to warm-start its solver; for such a pair a kept point is only a memory, and one left
// behind by a collider that passed through the other keeps them "touching" until the broad
// phase drops the pair. With fresh points, touching means overlapping now, however long the
// broad phase keeps the pair.
class ContactDispatcher : public btCollisionDispatcher {
public:
    explicit ContactDispatcher(btCollisionConfiguration* config);

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    static bool solved(const btCollisionObject& a, const btCollisionObject& b);

    btManifoldArray scratch_;
};

} // namespace vr
