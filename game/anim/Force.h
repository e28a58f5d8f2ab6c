#pragma once
#include "engine/core/Math.h"

// A push given to ZTranslateAnim: `power` is the initial speed (before division by the mass),
// `atten` the speed it loses every physics step.
struct Force {
    vr::Vector3 dir{0.f};
    float power = 0;
    float atten = 1;
};
