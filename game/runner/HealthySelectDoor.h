#pragma once
#include "game/runner/SelectDoor.h"

// A choice door: its value may be a gain or a loss.
class HealthySelectDoor : public SelectDoor {
    VR_COMPONENT(HealthySelectDoor, SelectDoor)
public:
    static void Describe(vr::TypeBuilder<HealthySelectDoor>& t);

    float minusValue = -0.5f;

protected:
    void OnPlayer(PlayerEntity* player) override;
    float Value() const override { return minusValue; }
};
