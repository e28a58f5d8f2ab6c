#include "game/runner/WinStepTrigger.h"

#include "engine/core/SceneObject.h"

VR_REGISTER_COMPONENT(WinStepTrigger);

void WinStepTrigger::Describe(vr::TypeBuilder<WinStepTrigger>& t) {
    t.field("multi", &WinStepTrigger::multi)
        .field("healthValueRequired", &WinStepTrigger::healthValueRequired)
        .field("hitFX", &WinStepTrigger::hitFX);
}

void WinStepTrigger::ShowHitFX() {
    if (vr::SceneObject* fx = hitFX.get()) fx->setActive(true);
}
