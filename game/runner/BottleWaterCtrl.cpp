/*
 * Shows a fill level by scaling and moving the water body and setting the bubbles between two
 * marks. The bubbles are hidden at start, and SetValue shows them again.
 */
#include "game/runner/BottleWaterCtrl.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

VR_REGISTER_COMPONENT(BottleWaterCtrl);

void BottleWaterCtrl::Describe(vr::TypeBuilder<BottleWaterCtrl>& t) {
    t.field("water", &BottleWaterCtrl::water)
        .field("fullPosY", &BottleWaterCtrl::fullPosY)
        .field("emptyPosY", &BottleWaterCtrl::emptyPosY)
        .field("bubbleFullPos", &BottleWaterCtrl::bubbleFullPos)
        .field("bubbleEmptyPos", &BottleWaterCtrl::bubbleEmptyPos)
        .field("bubbles", &BottleWaterCtrl::bubbles)
        .field("testSetValue", &BottleWaterCtrl::testSetValue)
        .method("TestSetValue", &BottleWaterCtrl::TestSetValue);
}

void BottleWaterCtrl::SetValue(float v) {
    v = std::clamp(v, 0.f, 1.f);
    // The scale stays between 0.01 and 0.99, so the body never goes flat. At 0.5 with the default
    // ends, scale and height are both 0.5.
    body().setLocalScale({1, glm::mix(0.01f, 0.99f, v), 1});
    body().setLocalPosition({0, glm::mix(emptyPosY, fullPosY, v), 0});
    vr::Transform* b = bubbles.get();
    if (!b) return;
    if (!b->gameObject()->activeSelf()) b->gameObject()->setActive(true);
    vr::Transform* lo = bubbleEmptyPos.get();
    vr::Transform* hi = bubbleFullPos.get();
    // Needs both marks; world positions let them sit under other parents.
    if (lo && hi) b->setPosition(glm::mix(lo->position(), hi->position(), v));
}

void BottleWaterCtrl::HideBubbles() {
    if (vr::Transform* b = bubbles.get()) b->gameObject()->setActive(false);
}
