#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/RoutineHandle.h"

namespace vr {
class Transform;
}

// One fading element of a UIElementAlpha with the alphas it had when added.
struct UIElementsAlpha {
    vr::Handle<vr::Transform> ui;
    std::vector<float> imgAlphas, txtAlphas, rawAlphas;
    // A new Show or Hide stops the running fade, and the end of the one it cut short is ignored.
    vr::RoutineHandle fading;
    unsigned fade = 0;
};
