#pragma once
#include "engine/core/Math.h"

namespace vr {

class Camera;

// Implemented by a component (besides vr::Component) on a graphic's object: asked about every
// hit on that graphic, it may veto it, and the pointer then goes on to what lies below.
struct RaycastFilter {
    virtual ~RaycastFilter() = default;
    virtual bool isRaycastLocationValid(Vector2 screenPosition, const Camera* eventCamera) = 0;
};

} // namespace vr
