#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace vr {
class Transform;
}

// A damage number that pops up over the role it belongs to and drifts upward while it lives.
class BattleDemoNumber : public vr::Component {
    VR_COMPONENT(BattleDemoNumber, vr::Component)
public:
    static void Describe(vr::TypeBuilder<BattleDemoNumber>& t);

    void Init(int number, vr::Transform* refer, vr::Camera* camera);

    float rise = 110;      // screen pixels per second
    float headHeight = 2;  // above the role's feet
    float popTime = 0.15f; // from nothing to full size

protected:
    void update() override;

private:
    void Place();

    vr::Handle<vr::Transform> m_Refer;
    vr::Handle<vr::Camera> m_Camera;
    vr::Vector3 m_LastAt{0.f};
    float m_Age = 0;
};
