#pragma once
#include "engine/core/Math.h"

namespace vr {

class Camera;
class RectTransform;

// Screen <-> rect conversions. A null camera means overlay space (world units are screen
// pixels); otherwise the camera that sees the rect.
class RectTransformUtility {
public:
    // Where a screen point lands on the rect's plane, in its local space. False when the ray
    // misses the plane (parallel, or behind the camera).
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    static bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                   Vector3& world);
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
    static Vector2 worldToScreenPoint(const Camera* camera, const Vector3& world);
};

} // namespace vr
