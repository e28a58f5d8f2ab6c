#pragma once
#include "engine/core/Math.h"

namespace vr {
class RectTransform;
}

class Extensions {
public:
    // Puts a UI element at a world position, then pushes it to depth 10 so it sits in front of
    // its canvas's other elements (floating labels over the scene).
    static void SetUIPosition(vr::RectTransform* uiTrans, const vr::Vector3& worldPos);
};
