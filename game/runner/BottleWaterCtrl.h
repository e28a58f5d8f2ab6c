#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/battle/ViewEntity.h"

// The water in the vital capacity bottle, and the bubbles rising through it.
class BottleWaterCtrl : public ViewEntity {
    VR_COMPONENT(BottleWaterCtrl, ViewEntity)
public:
    static void Describe(vr::TypeBuilder<BottleWaterCtrl>& t);

    // 0 empty .. 1 full.
    void SetValue(float value);
    void HideBubbles();
    void TestSetValue() { SetValue(testSetValue); }

    // The water body it scales and moves; its own object when empty.
    vr::Handle<vr::Transform> water;
    float fullPosY = 1;
    float emptyPosY = 0;
    vr::Handle<vr::Transform> bubbleFullPos, bubbleEmptyPos, bubbles;
    float testSetValue = 0.5f;

protected:
    void start() override { HideBubbles(); }

private:
    vr::Transform& body() const { return water.get() ? *water.get() : transform(); }
};
