#pragma once
#include "game/battle/ViewEntity.h"

namespace vr {
class Collider;
}

// An entity with a collider.
class ColliderEntity : public ViewEntity {
    VR_ABSTRACT_COMPONENT(ColliderEntity, ViewEntity)
public:
    virtual bool isTrigger() const { return false; }
    // The first collider on the entity or below it.
    virtual vr::Collider* Collider();
};
