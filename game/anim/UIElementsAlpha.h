#pragma once
#include <vector>

#include "engine/core/Handle.h"

namespace vr {
class Transform;
}

// One fading element of a UIElementAlpha with the alphas it had when added.
struct UIElementsAlpha {
    vr::Handle<vr::Transform> ui;
    std::vector<float> imgAlphas, txtAlphas, rawAlphas;
};
