/*
 * Gives the physics tests a running engine, short helpers that build scene objects with colliders
 * and bodies, and a component that records contacts. A test usually makes an object, adds a
 * collider and perhaps a body, calls frames() to let the simulation act, and then checks
 * transforms or the recorded events. The helpers return the new component so that callers can go
 * on configuring it.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace vr::test {

// Writes every contact event its object receives as "Kind:Other" (kinds: TE, TS, TX for
// trigger enter / stay / exit, CE, CS, CX for collisions).
class ContactLog : public Component {
    VR_COMPONENT(ContactLog, Component)
public:
    std::vector<std::string> events;
    // Filled for solid contacts but not for triggers, so its indices match those of events only
    // while no trigger event has been logged.
    std::vector<Collision> collisions;

    int count(const std::string& kind) const {
        // Counts entries that start with the kind and its colon: for "CE:Ground", "CS:Ground",
        // "CE:Wall", the kind "CE" gives 2. Searching from position 0 keeps an object's name from
        // matching.
        int n = 0;
        for (auto& e : events)
            if (e.rfind(kind + ":", 0) == 0) ++n;
        return n;
    }
    void onTriggerEnter(Collider& o) override { add("TE", o); }
    void onTriggerStay(Collider& o) override { add("TS", o); }
    void onTriggerExit(Collider& o) override { add("TX", o); }
    void onCollisionEnter(const Collision& c) override { add("CE", *c.collider(), &c); }
    void onCollisionStay(const Collision& c) override { add("CS", *c.collider(), &c); }
    void onCollisionExit(const Collision& c) override { add("CX", *c.collider(), &c); }

private:
    void add(const char* kind, Collider& other, const Collision* c = nullptr) {
        events.push_back(std::string(kind) + ":" + other.gameObject()->name());
        if (c) collisions.push_back(*c);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture object for each test, so each one starts with its own
    // Engine.
    Engine engine; // headless, 1/60 s frames and fixed steps

    // Simulated time is n / 60 seconds, so 60 frames make one second; zero or less runs nothing.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    static SceneObject* make(const std::string& name, Vector3 position, const char* layer = "Default") {
        SceneObject* o = SceneObject::create(name);
        o->transform().setPosition(position);
        o->setLayer(Layers::nameToLayer(layer));
        return o;
    }
    static BoxCollider* box(SceneObject* o, Vector3 size = Vector3(1.f), bool trigger = false) {
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return c;
    }
    // Height is the full length with both round ends, so the default capsule reaches 1 m from its
    // centre.
    static CapsuleCollider* capsule(SceneObject* o, float radius = 0.5f, float height = 2.f, bool trigger = false) {
        auto* c = o->addComponent<CapsuleCollider>();
        c->setRadius(radius);
        c->setHeight(height);
        c->setIsTrigger(trigger);
        return c;
    }
    static Rigidbody* body(SceneObject* o, bool kinematic) {
        auto* b = o->addComponent<Rigidbody>();
        b->setIsKinematic(kinematic);
        return b;
    }
    static ContactLog* log(SceneObject* o) { return o->addComponent<ContactLog>(); }
};

} // namespace vr::test
