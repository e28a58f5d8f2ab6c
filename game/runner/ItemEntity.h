#pragma once
#include "game/battle/ViewEntity.h"

namespace vr {
class Collider;
}

// A pick-up on the track: a positive value heals, a negative one harms.
class ItemEntity : public ViewEntity {
    VR_COMPONENT(ItemEntity, ViewEntity)
public:
    static void Describe(vr::TypeBuilder<ItemEntity>& t);

    // Health change of picking it, on the player's health scale.
    float value = 0.05f;

    void onTriggerEnter(vr::Collider& other) override;
};
