#pragma once
#include "engine/core/Math.h"

// Facing maths shared by the role views and the battle entities that carry them.
class RoleMath {
public:
    // Compass heading in degrees, clockwise from +y (dir.y is world z), in [0, 360).
    // A direction with no x part faces 0 when y > 0, else 180, so (0, 0) reads 180.
    static float DirToRotateAngle(vr::Vector2 dir);
};
