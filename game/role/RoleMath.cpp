#include "game/role/RoleMath.h"

#include <cmath>
#include <numbers>

float RoleMath::DirToRotateAngle(vr::Vector2 dir) {
    // Without the guard atan(y / 0) is NaN for the zero vector.
    if (std::fabs(dir.x) <= 1e-7f) return dir.y > 0 ? 0.f : 180.f;
    float a = std::atan(dir.y / dir.x) * -180.f / std::numbers::pi_v<float> + 90.f;
    if (dir.x < 0) a += 180.f;
    else if (dir.y < 0) a += 360.f;
    return std::fmod(a, 360.f);
}
