// Counts the contact events its object receives into the run report ("contacts"), so a
// headless run of a physics scene shows what touched what.
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"

namespace {

class ContactCounter : public vr::Component {
    VR_COMPONENT(ContactCounter, vr::Component)
public:
    void onTriggerEnter(vr::Collider&) override { count("triggerEnter"); }
    void onTriggerStay(vr::Collider&) override { count("triggerStay"); }
    void onTriggerExit(vr::Collider&) override { count("triggerExit"); }
    void onCollisionEnter(const vr::Collision&) override { count("collisionEnter"); }
    void onCollisionStay(const vr::Collision&) override { count("collisionStay"); }
    void onCollisionExit(const vr::Collision&) override { count("collisionExit"); }

private:
    static void count(const char* kind) {
        auto& n = vr::Engine::current().report()["contacts"][kind];
        n = n.is_number() ? n.get<long long>() + 1 : 1;
    }
};
VR_REGISTER_COMPONENT(ContactCounter);

} // namespace
