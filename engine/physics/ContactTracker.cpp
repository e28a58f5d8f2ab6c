/*
 * Reads the contact points Bullet left after a step, groups them by collider pair and tells
 * components on both sides which pairs began, kept or stopped touching. gather fills touches_ and
 * points_, collect sorts the touches by key, and diff merges them with previous_ into events_ and
 * the next previous_. deliver must run after collect and before the next one, because events index
 * into touches_, which gather clears. Handlers may change the world while deliver runs, so it
 * works from these vectors and looks the colliders up again through their handles.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderLink.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Rigidbody.h"

namespace vr {
namespace {

// Slot in the high half, generation in the low: slot 3, generation 2 gives 0x0000000300000002.
// Objects sharing a slot under different generations get different keys.
uint64_t keyOf(const Object& o) { return (uint64_t(o.id().slot) << 32) | o.id().generation; }

Collider* resolve(const btCollisionObject* object, int childIndex) {
    const auto* tag = static_cast<const ProxyTag*>(object->getUserPointer());
    return tag ? tag->colliderAt(childIndex) : nullptr;
}

} // namespace

// The solver has already changed the velocities when contacts are collected, so this reads the
// copy PhysicsWorld took before stepping. A collider without a linked body counts as at rest.
Vector3 ContactTracker::velocityBeforeStep(const Collider& c) {
    const Rigidbody* body = c.attachedRigidbody();
    return body && body->link_ ? body->link_->preStepVelocity : Vector3(0.f);
}

bool ContactTracker::stillIn(const Collider& c) { return c.inWorld(); }

void ContactTracker::collect(btDispatcher& dispatcher, const LayerCollisionMatrix& matrix) {
    gather(dispatcher, matrix);
    // Equal pairs become neighbours (a compound can touch through several manifolds).
    std::stable_sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    diff();
}

void ContactTracker::gather(btDispatcher& dispatcher, const LayerCollisionMatrix& matrix) {
    touches_.clear();
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int n = manifold->getNumContacts();
        // Bullet can keep a manifold with no point left in it; that is no touch.
        if (n == 0) continue;
        const Collider* last0 = nullptr;
        const Collider* last1 = nullptr;
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            Collider* c0 = resolve(manifold->getBody0(), pt.m_index0);
            Collider* c1 = resolve(manifold->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The lower key becomes a, so a pair gets the same key whichever body Bullet lists
            // first.
            const bool flip = keyOf(*c1) < keyOf(*c0);
            // A touch is a run of points of one pair. Points of pairs P, P, Q in one manifold give
            // two touches, with pointCount 2 and 1; a later P would open a third, which diff and
            // fillCollision join to the first by key.
            if (c0 != last0 || c1 != last1) {
                // Solid children of one body may sit on layers of their own.
                if (!matrix.collides(c0->layerInWorld(), c1->layerInWorld())) {
                    last0 = last1 = nullptr;
                    continue;
                }
                last0 = c0;
                last1 = c1;
                Collider* a = flip ? c1 : c0;
                Collider* b = flip ? c0 : c1;
                Touch t;
                // With the trigger flag in the key, a collider switched between solid and trigger
                // while touching ends one pair and enters another.
                t.key = {keyOf(*a), keyOf(*b), a->triggerInWorld() || b->triggerInWorld()};
                t.a = Handle<Collider>(a);
                t.b = Handle<Collider>(b);
                t.firstPoint = static_cast<uint32_t>(points_.size());
                t.velocityA = velocityBeforeStep(*a);
                t.velocityB = velocityBeforeStep(*b);
                touches_.push_back(t);
            }
            // Bullet's normal points from body1 towards body0.
            const btVector3 normal = flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            points_.push_back({bt::vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), bt::vec(normal),
                               pt.getDistance()});
            ++touches_.back().pointCount;
        }
    }
}

// Walks two lists sorted by key, as in a merge. With K1, K2 before and K2, K2, K3 now it gives
// exit K1, stay K2, enter K3, and next_ holds K2, K3, sorted for the next step.
void ContactTracker::diff() {
    events_.clear();
    next_.clear();
    size_t p = 0;
    size_t t = 0;
    while (p < previous_.size() || t < touches_.size()) {
        const bool hasP = p < previous_.size();
        const bool hasT = t < touches_.size();
        if (hasP && (!hasT || previous_[p].key < touches_[t].key)) {
            const Known& k = previous_[p++];
            const Collider* a = k.a.get();
            const Collider* b = k.b.get();
            if (!k.dead && a && b && stillIn(*a) && stillIn(*b)) events_.push_back({Phase::Exit, k.key.trigger, k.a, k.b, -1});
            continue;
        }
        const Touch& touch = touches_[t];
        Phase phase = Phase::Enter;
        if (hasP && previous_[p].key == touch.key) {
            // A pair marked by forget that touches again was broken in between, so it enters anew.
            if (!previous_[p].dead) phase = Phase::Stay;
            ++p;
        }
        events_.push_back({phase, touch.key.trigger, touch.a, touch.b, static_cast<int>(t)});
        next_.push_back({touch.key, touch.a, touch.b, false});
        while (t < touches_.size() && touches_[t].key == touch.key) ++t;
    }
    previous_.swap(next_);
}

// Marks the pairs instead of erasing them, which keeps previous_ sorted for diff.
void ContactTracker::forget(const Collider& collider) {
    const uint64_t key = keyOf(collider);
    for (Known& k : previous_)
        if (k.key.a == key || k.key.b == key) k.dead = true;
}

void ContactTracker::deliver() {
    for (const Event& e : events_) {
        for (bool flip : {false, true}) {
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            if (!a || !b || !stillIn(*a) || !stillIn(*b)) break;
            if (flip) deliverSide(e, *b, *a, true);
            else deliverSide(e, *a, *b, false);
        }
    }
}

void ContactTracker::fillCollision(const Event& e, Collider& self, Collider& other, bool flip) {
    scratch_.otherCollider = Handle<Collider>(&other);
    scratch_.thisCollider = Handle<Collider>(&self);
    scratch_.contacts.clear();
    scratch_.relativeVelocity = Vector3(0.f);
    if (e.touch < 0) return;
    const Touch& first = touches_[e.touch];
    // Velocity of the other collider relative to this one: with a moving at (2, 0, 0) and b at
    // rest, a is told (-2, 0, 0) and b (2, 0, 0).
    scratch_.relativeVelocity = flip ? first.velocityA - first.velocityB : first.velocityB - first.velocityA;
    for (size_t t = e.touch; t < touches_.size() && touches_[t].key == first.key; ++t)
        for (uint32_t i = 0; i < touches_[t].pointCount; ++i) {
            ContactPoint p = points_[touches_[t].firstPoint + i];
            if (flip) p.normal = -p.normal;
            scratch_.contacts.push_back(p);
        }
}

void ContactTracker::deliverSide(const Event& e, Collider& self, Collider& other, bool flip) {
    receivers_.clear();
    // Only components with a handler of the kind hear it (the others' handlers do nothing).
    const unsigned hears = e.trigger ? kHookTriggers : kHookCollisions;
    auto addReceivers = [&](const SceneObject* object) {
        for (const auto& c : object->components())
            if (!c->destroyed() && (c->type().hooks & hears)) receivers_.emplace_back(c.get());
    };
    addReceivers(self.gameObject());
    // A body further up the hierarchy hears its children's contacts; the object check keeps
    // components beside the collider from being called twice.
    if (const Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
        addReceivers(body->gameObject());
    if (receivers_.empty()) return;
    if (!e.trigger) fillCollision(e, self, other, flip);

    const Handle<Collider>& selfHandle = flip ? e.b : e.a;
    const Handle<Collider>& otherHandle = flip ? e.a : e.b;
    for (const Handle<Component>& h : receivers_) {
        Collider* s = selfHandle.get();
        Collider* o = otherHandle.get();
        // Without both colliders the event is over for this side, while a component that is gone
        // is merely skipped.
        if (!s || !o || !stillIn(*s) || !stillIn(*o)) return;
        Component* c = h.get();
        if (!c) continue;
        if (e.trigger) {
            switch (e.phase) {
            case Phase::Enter: guarded("onTriggerEnter", [&] { c->onTriggerEnter(*o); }); break;
            case Phase::Stay: guarded("onTriggerStay", [&] { c->onTriggerStay(*o); }); break;
            case Phase::Exit: guarded("onTriggerExit", [&] { c->onTriggerExit(*o); }); break;
            }
        } else {
            switch (e.phase) {
            case Phase::Enter: guarded("onCollisionEnter", [&] { c->onCollisionEnter(scratch_); }); break;
            case Phase::Stay: guarded("onCollisionStay", [&] { c->onCollisionStay(scratch_); }); break;
            case Phase::Exit: guarded("onCollisionExit", [&] { c->onCollisionExit(scratch_); }); break;
            }
        }
    }
}

} // namespace vr
