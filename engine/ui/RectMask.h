#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace vr {

class Camera;

// Clips the drawing and the pointer hits of everything below it to its rect (as it appears on
// screen: an axis-aligned box around the rect's corners).
class RectMask : public Component {
    VR_COMPONENT(RectMask, Component)
public:
    // The clip box in screen pixels.
    UiRect screenRect(const Camera* camera) const;
};

} // namespace vr
