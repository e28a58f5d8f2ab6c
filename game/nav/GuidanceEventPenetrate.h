#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RaycastFilter.h"

namespace vr {
class Graphic;
}

// The input filter of a guide's dim: it blocks every touch except those inside its target,
// which pass through to what lies below. Without a target it blocks everything.
class GuidanceEventPenetrate : public vr::Component, public vr::RaycastFilter {
    VR_COMPONENT(GuidanceEventPenetrate, vr::Component)
public:
    static void Describe(vr::TypeBuilder<GuidanceEventPenetrate>& t);

    vr::Handle<vr::Graphic> target;

    void SetTargetImage(vr::Graphic* graphic);
    bool isRaycastLocationValid(vr::Vector2 screenPosition, const vr::Camera* eventCamera) override;
};
