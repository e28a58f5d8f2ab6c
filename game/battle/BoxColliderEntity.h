#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/ColliderEntity.h"

namespace vr {
class BoxCollider;
}

// An entity whose collider is a box on its own object.
class BoxColliderEntity : public ColliderEntity {
    VR_ABSTRACT_COMPONENT(BoxColliderEntity, ColliderEntity)
public:
    // Null once the entity is destroyed; else the box on its own object (kept once found).
    virtual vr::BoxCollider* boxCollider();
    vr::Collider* Collider() override;
    // Sizes the entity's box (added when it has none), standing on the entity's origin.
    void InitCol(vr::Vector3 size);

protected:
    void start() override;

    vr::Handle<vr::BoxCollider> m_BoxCollider;
};
