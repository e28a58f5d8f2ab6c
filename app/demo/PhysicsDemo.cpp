// Demo/Physics: sweeps a kinematic capsule back and forth through a row of triggers and past a
// solid obstacle while boxes fall onto the ground and a jointed chain swings, and reports how
// the bodies ended up.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

class PhysicsDemo : public vr::Component {
    VR_COMPONENT(PhysicsDemo, vr::Component)
public:
    vr::Handle<vr::SceneObject> player;
    float speed = 6;  // metres per second along z
    float range = 10; // sweeps between -range and +range

    static void Describe(vr::TypeBuilder<PhysicsDemo>& t) {
        t.field("player", &PhysicsDemo::player).field("speed", &PhysicsDemo::speed).field("range", &PhysicsDemo::range);
    }

protected:
    void fixedUpdate() override {
        vr::SceneObject* p = player.get();
        if (!p) return;
        vr::Vector3 at = p->transform().position();
        at.z += direction_ * speed * vr::Time::fixedDeltaTime();
        if (std::abs(at.z) >= range) {
            at.z = std::copysign(range, at.z);
            direction_ = -direction_;
            ++sweeps_;
        }
        p->transform().setPosition(at);
    }

    void lateUpdate() override {
        int boxes = 0, resting = 0;
        float lowest = 1e9f;
        for (vr::Rigidbody* body : vr::Engine::current().scene().findObjectsOfType<vr::Rigidbody>()) {
            if (body->isKinematic() || body->gameObject()->name().rfind("Box", 0) != 0) continue;
            ++boxes;
            const float y = body->transform().position().y;
            lowest = std::min(lowest, y);
            if (y < 3.f && glm::length(body->velocity()) < 0.05f) ++resting;
        }
        auto& out = vr::Engine::current().report()["physics"];
        out["boxes"] = boxes;
        out["boxesResting"] = resting;
        out["lowestBoxY"] = std::round(lowest * 1000.f) / 1000.f;
        out["sweeps"] = sweeps_;
        // The joint keeps the chain's links end to end while it swings.
        const vr::SceneObject* link0 = gameObject()->findChild("Chain/Link0");
        const vr::SceneObject* link1 = gameObject()->findChild("Chain/Link1");
        if (link0 && link1)
            out["chainGap"] = std::round(glm::distance(link0->transform().transformPoint({0, -0.5f, 0}),
                                                       link1->transform().transformPoint({0, 0.5f, 0})) *
                                         1000.f) /
                              1000.f;
        if (auto* world = vr::PhysicsWorld::current()) {
            out["colliders"] = world->colliderCount();
            out["touchingPairs"] = world->touchingPairs();
        }
    }

private:
    float direction_ = 1;
    int sweeps_ = 0;
};
VR_REGISTER_COMPONENT(PhysicsDemo);

} // namespace
