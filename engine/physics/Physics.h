#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace vr {

enum class QueryTriggerInteraction { Collide, Ignore };

// The physics front the game calls: queries and settings of the current engine's world. Without
// a running world the queries find nothing.
class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
    // Makes transform changes visible to queries now (queries do it themselves).
    static void syncTransforms();
};

} // namespace vr
