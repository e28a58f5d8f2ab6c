#pragma once
#include "engine/core/Handle.h"
#include "game/battle/ColliderEntity.h"

namespace vr {
class CapsuleCollider;
}

// An entity whose collider is a capsule.
class CapsuleColliderEntity : public ColliderEntity {
    VR_ABSTRACT_COMPONENT(CapsuleColliderEntity, ColliderEntity)
public:
    // The kept capsule, else the first on the entity or below it (then kept).
    vr::CapsuleCollider* capsuleCollider();
    vr::Collider* Collider() override;
    // Sizes the capsule on the entity's own object (added when it has none, so a second call
    // or a template that has one reuses it), standing on the entity's origin.
    void InitCol(float radius, float height);

protected:
    void start() override;

    vr::Handle<vr::CapsuleCollider> m_CapsuleCollider;
};
