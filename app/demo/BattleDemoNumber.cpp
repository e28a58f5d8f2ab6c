/*
 * Keeps a damage number above its role on screen. Init stores the role and camera and places the
 * number at once, so that it isn't shown elsewhere before the first update; each update then ages
 * it and places it again.
 */
#include "app/demo/BattleDemoNumber.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

VR_REGISTER_COMPONENT(BattleDemoNumber);

void BattleDemoNumber::Describe(vr::TypeBuilder<BattleDemoNumber>& t) {
    t.field("rise", &BattleDemoNumber::rise)
        .field("headHeight", &BattleDemoNumber::headHeight)
        .field("popTime", &BattleDemoNumber::popTime);
}

void BattleDemoNumber::Init(int number, vr::Transform* refer, vr::Camera* camera) {
    m_Refer = refer;
    m_Camera = camera;
    if (refer) m_LastAt = refer->position();
    if (auto* text = gameObject()->getComponent<vr::Text>()) text->setText(std::to_string(number));
    Place();
}

void BattleDemoNumber::update() {
    m_Age += vr::Time::deltaTime();
    Place();
}

// Follows the role while it exists, from where it was last seen after.
void BattleDemoNumber::Place() {
    if (vr::Transform* refer = m_Refer.get()) m_LastAt = refer->position();
    vr::Camera* camera = m_Camera.get();
    auto* rect = gameObject()->getComponent<vr::RectTransform>();
    // Without a camera or rectangle the number keeps its last place and size.
    if (!camera || !rect) return;
    const vr::Vector3 screen = camera->worldToScreenPoint(m_LastAt + vr::Vector3(0, headHeight, 0));
    rect->setAnchoredPosition({screen.x, screen.y + rise * m_Age});
    // Scale grows from 0.4 to 1: with a popTime of 0.15, age 0.075 gives 0.7. A popTime of 0 shows
    // full size at once and avoids the division.
    const float size = popTime > 0 ? std::min(1.f, m_Age / popTime) : 1.f;
    transform().setLocalScale(vr::Vector3(0.4f + 0.6f * size));
}
