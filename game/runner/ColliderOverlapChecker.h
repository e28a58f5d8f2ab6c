#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/ViewEntity.h"

namespace vr {
class Collider;
}

// Keeps the colliders of chosen layers that are inside this object's trigger right now.
class ColliderOverlapChecker : public ViewEntity {
    VR_COMPONENT(ColliderOverlapChecker, ViewEntity)
public:
    static void Describe(vr::TypeBuilder<ColliderOverlapChecker>& t);
    void onTriggerEnter(vr::Collider& other) override;
    void onTriggerExit(vr::Collider& other) override;

    // Colliders destroyed while inside are dropped here rather than kept as empty handles.
    const std::vector<vr::Handle<vr::Collider>>& overlapColliders();
    int overlapCollidersCount() { return static_cast<int>(overlapColliders().size()); }

    uint32_t checkLayer = 0;

protected:
    void awake() override;

private:
    std::vector<vr::Handle<vr::Collider>> m_OverlapColliders;
};
