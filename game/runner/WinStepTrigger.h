#pragma once
#include "game/battle/ViewEntity.h"

// One finish step: its reward multiplier and the health needed to pass it.
class WinStepTrigger : public ViewEntity {
    VR_COMPONENT(WinStepTrigger, ViewEntity)
public:
    static void Describe(vr::TypeBuilder<WinStepTrigger>& t);

    void ShowHitFX();

    int multi = 1;
    float healthValueRequired = 0.1f;
    vr::Handle<vr::SceneObject> hitFX;
};
