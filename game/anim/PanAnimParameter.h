#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {
class RectTransform;
}

// One sliding element of a UIElementPan: where it starts, shows and hides (anchored
// positions), how long each move takes and what to call when it ends.
struct PanAnimParameter {
    vr::Handle<vr::RectTransform> trans;
    vr::Vector2 showBeginPos{0.f};
    vr::Vector2 showPos{0.f};
    vr::Vector2 hidePos{0.f};
    float showAnimTime = 0.2f;
    float hideAnimTime = 0.2f;
    std::function<void()> onShowAnimEnd;
    std::function<void()> onHideAnimEnd;
};
