/*
 * Casts a ray through a screen point onto a rect's plane, then converts the hit to the rect's
 * local space for containment tests. The world-space query does the intersection, and the local
 * and containment queries build on it. Output arguments are written only on success.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace vr {

bool RectTransformUtility::screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                             const Camera* camera, Vector3& world) {
    // In overlay space the ray starts far in front and runs along +z, so x and y pass through
    // unchanged for an unrotated rect.
    Ray ray{{screen.x, screen.y, -1e5f}, {0, 0, 1}};
    if (camera) ray = camera->screenPointToRay({screen.x, screen.y, 0.f});
    // Brings pending layout into the Transforms before the plane is read from them.
    const_cast<RectTransform&>(rect).applyLayoutChain();
    const Transform& t = rect.gameObject()->transform();
    const Vector3 normal = t.forward(), origin = t.position();
    const float denom = glm::dot(ray.direction, normal);
    if (std::abs(denom) < 1e-8f) return false;
    // The normal's sign cancels in this ratio, so either face of the rect can be hit.
    const float d = glm::dot(origin - ray.origin, normal) / denom;
    if (d < 0 || !std::isfinite(d)) return false;
    world = ray.getPoint(d);
    return true;
}

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                             const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!screenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const Vector3 p = rect.gameObject()->transform().inverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                       const Camera* camera) {
    Vector2 local;
    // Local points and the rect both have the pivot as origin, so they compare directly.
    return screenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().contains(local);
}

Vector2 RectTransformUtility::worldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

} // namespace vr
