// Makes a trigger's touch visible in the demo: when something enters, the object's look (its
// first child, so the trigger itself keeps its size) swells and flashes white for a moment.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"

namespace {

class ContactPop : public vr::Component {
    VR_COMPONENT(ContactPop, vr::Component)
public:
    float duration = 0.35f;
    float grow = 0.5f;
    static void Describe(vr::TypeBuilder<ContactPop>& t) {
        t.field("duration", &ContactPop::duration).field("grow", &ContactPop::grow);
    }

protected:
    void onTriggerEnter(vr::Collider&) override { left_ = duration; }
    void update() override {
        if (left_ <= 0 || duration <= 0 || transform().childCount() == 0) return;
        left_ = std::max(0.f, left_ - vr::Time::deltaTime());
        const float swell = std::sin((1.f - left_ / duration) * vr::math::kPi); // 0 -> 1 -> 0
        vr::Transform* look = transform().child(0);
        look->setLocalScale(vr::Vector3(1.f + grow * swell));
        if (auto* renderer = look->gameObject()->getComponent<vr::MeshRenderer>()) flash(*renderer, swell * 0.7f);
    }

private:
    void flash(vr::MeshRenderer& renderer, float towardsWhite) {
        if (!base_) base_ = renderer.material().color();
        const vr::Vector4 c = glm::mix(base_->vec(), vr::Vector4(1.f), towardsWhite);
        renderer.material().setColor(vr::Color{c.x, c.y, c.z, c.w});
    }


    float left_ = 0;
    std::optional<vr::Color> base_;
};
VR_REGISTER_COMPONENT(ContactPop);

} // namespace
