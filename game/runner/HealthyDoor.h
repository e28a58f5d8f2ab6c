/*
 * One field feeds both overrides, so the value the door reports is the amount it adds.
 */
#pragma once
#include "game/runner/SelectDoor.h"

// A door that always heals.
class HealthyDoor : public SelectDoor {
    VR_COMPONENT(HealthyDoor, SelectDoor)
public:
    static void Describe(vr::TypeBuilder<HealthyDoor>& t);

    float addValue = 0.5f;

protected:
    void OnPlayer(PlayerEntity* player) override;
    float Value() const override { return addValue; }
};
