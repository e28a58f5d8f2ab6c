#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Collider;
}

// Hands the contacts of the collider on its object to callbacks, with the other collider.
class ColliderTrigger : public vr::Component {
    VR_COMPONENT(ColliderTrigger, vr::Component)
public:
    using Callback = std::function<void(ColliderTrigger&, vr::Collider&)>;

    vr::Collider* col() const;

    // Named as the contact hooks they serve, so they live in their own record.
    struct Callbacks {
        Callback onTriggerEnter;
        Callback onTriggerStay;
        Callback onTriggerExit;
        Callback onCollisionEnter;
        Callback onCollisionStay;
        Callback onCollisionExit;
    } callbacks;

    void onTriggerEnter(vr::Collider& other) override { Forward(callbacks.onTriggerEnter, &other); }
    void onTriggerStay(vr::Collider& other) override { Forward(callbacks.onTriggerStay, &other); }
    void onTriggerExit(vr::Collider& other) override { Forward(callbacks.onTriggerExit, &other); }
    void onCollisionEnter(const vr::Collision& collision) override;
    void onCollisionStay(const vr::Collision& collision) override;
    void onCollisionExit(const vr::Collision& collision) override;

protected:
    void awake() override;

private:
    void Forward(const Callback& callback, vr::Collider* other);

    vr::Handle<vr::Collider> m_Col;
};
