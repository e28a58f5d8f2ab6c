#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace vr {

class Collider;
class Component;
class LayerCollisionMatrix;

// Turns Bullet's contact manifolds into enter / stay / exit events by comparing each step's
// touching collider pairs with the previous step's, then delivers them from that snapshot.
class ContactTracker {
public:
    // Reads the touching pairs after a step and works out the events.
    void collect(btDispatcher& dispatcher, const LayerCollisionMatrix& matrix);
    // Calls the handlers; an event is dropped once either collider left the world.
    void deliver();
    // The collider left the world: its contacts end without an exit.
    void forget(const Collider& collider);
    size_t touchingPairs() const { return previous_.size(); }

private:
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Key {
        uint64_t a = 0, b = 0; // object ids, a < b
        bool trigger = false;
        auto operator<=>(const Key&) const = default;
    };
    // A run of contact points of one collider pair, seen from `a`.
    struct Touch {
        Key key;
        Handle<Collider> a, b;
        uint32_t firstPoint = 0, pointCount = 0;
        Vector3 velocityA{0.f}, velocityB{0.f};
    };
    struct Known {
        Key key;
        Handle<Collider> a, b;
        bool dead = false;
    };
    struct Event {
        Phase phase;
        bool trigger;
        Handle<Collider> a, b;
        int touch; // index into touches_, -1 for exits
    };

    void gather(btDispatcher& dispatcher, const LayerCollisionMatrix& matrix);
    void mergeTouches();
    void diff();
    void deliverSide(const Event& e, Collider& self, Collider& other, bool flip);
    void fillCollision(const Event& e, Collider& self, Collider& other, bool flip);
    static bool stillIn(const Collider& c);
    static Vector3 velocityBeforeStep(const Collider& c);

    std::vector<Touch> touches_;
    std::vector<ContactPoint> points_;
    std::vector<Known> previous_, next_;
    std::vector<Event> events_;
    std::vector<Handle<Component>> receivers_;
    Collision scratch_;
};

} // namespace vr
