#include "game/anim/SelfRotate.h"

#include <cmath>

#include "engine/core/Transform.h"

VR_REGISTER_COMPONENT(SelfRotate);

void SelfRotate::Describe(vr::TypeBuilder<SelfRotate>& t) {
    t.field("speed", &SelfRotate::speed).field("rotate", &SelfRotate::rotate);
}

void SelfRotate::update() {
    const float len = glm::length(rotate);
    // A zero or broken axis has no direction to turn about.
    if (!(len > 0) || !std::isfinite(speed)) return;
    const vr::Quaternion step = glm::angleAxis(speed * vr::math::kDeg2Rad, rotate / len);
    transform().setLocalRotation(transform().localRotation() * step);
}
