#pragma once
#include <memory>

#include "game/runner/PickupEntity.h"

// A food item on the track: a value of 0 or more is good (health and fever up), a negative one
// bad (health down); a bad item is passed over in fever.
class ItemEntity : public PickupEntity {
    VR_COMPONENT(ItemEntity, PickupEntity)
public:
    static void Describe(vr::TypeBuilder<ItemEntity>& t);

    // Health change of picking it, on the 0..1 health scale.
    float value = 0.2f;
    std::shared_ptr<vr::Template> pickItemFXPref;

protected:
    void OnTaken(PlayerEntity* player) override;
};
