#pragma once
#include <memory>

#include "game/runner/PickupEntity.h"

// A remedy: it lifts a sick or subhealthy player by its value, and weighs a healthy or
// invincible one down by as much.
class HealItemEntity : public PickupEntity {
    VR_COMPONENT(HealItemEntity, PickupEntity)
public:
    static void Describe(vr::TypeBuilder<HealItemEntity>& t);

    float value = 0.2f;
    std::shared_ptr<vr::Template> healFXPref, debuffFXPref;

protected:
    void OnTaken(PlayerEntity* player) override;
};
