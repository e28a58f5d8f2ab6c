#pragma once
#include "engine/core/Component.h"

// Turns its object by `speed` degrees about `rotate` every frame (per frame, not per second).
class SelfRotate : public vr::Component {
    VR_COMPONENT(SelfRotate, vr::Component)
public:
    static void Describe(vr::TypeBuilder<SelfRotate>& t);

    float speed = 10;
    vr::Vector3 rotate{0, 0, 1};

protected:
    void update() override;
};
