#pragma once
#include <memory>

#include "game/runner/PickupEntity.h"

// Fills the fever meter at once: fever starts.
class FeverItemEntity : public PickupEntity {
    VR_COMPONENT(FeverItemEntity, PickupEntity)
public:
    static void Describe(vr::TypeBuilder<FeverItemEntity>& t);

    std::shared_ptr<vr::Template> getItemFXPref;

protected:
    void OnTaken(PlayerEntity* player) override;
};
