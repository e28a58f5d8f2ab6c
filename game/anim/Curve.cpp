/*
 * Ignores the parameter; t and the result become one zero.
 */
#include "game/anim/Curve.h"

std::vector<float> Curve::GetPoint(float, std::vector<float>& t) const {
    t = {0.f};
    return {0.f};
}
