#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"

// A plane curve: a function from a parameter t to a 2D point. The end points are informational.
class Curve {
public:
    vr::Vector2 beginPoint{0.f};
    vr::Vector2 endPoint{0.f};
    std::function<vr::Vector2(float)> func;

    // func(t), or (0, 0) without a function.
    vr::Vector2 GetPoint(float t) const { return func ? func(t) : vr::Vector2(0.f); }
    // Placeholder kept for callers of the old form: {0}, and `t` becomes {0} too.
    std::vector<float> GetPoint(float x, std::vector<float>& t) const;
};
