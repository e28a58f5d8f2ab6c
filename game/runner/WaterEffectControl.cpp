/*
 * Puts a short-lived water effect where a collider on the player layer enters this object's
 * trigger, and another at foot height where it leaves. Both handlers go through Splash, which
 * clones the template, places the clone and hands its lifetime to a DelayDestroy component.
 */
#include "game/runner/WaterEffectControl.h"

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/anim/DelayDestroy.h"
#include "game/runner/MBattleController.h"

VR_REGISTER_COMPONENT(WaterEffectControl);

void WaterEffectControl::Describe(vr::TypeBuilder<WaterEffectControl>& t) {
    t.field("water_effect", &WaterEffectControl::water_effect);
}

void WaterEffectControl::Splash(vr::Vector3 position, vr::Quaternion rotation, float life) const {
    if (!water_effect) return;
    vr::SceneObject* fx = water_effect->instantiate();
    if (!fx) return;
    fx->transform().setPosition(position);
    fx->transform().setRotation(rotation);
    // A clone that already carries a DelayDestroy keeps it, with its lifetime overwritten, so
    // there are not two timers.
    auto* timer = fx->getComponent<DelayDestroy>();
    if (!timer) timer = fx->addComponent<DelayDestroy>();
    timer->lifeTime = life;
}

void WaterEffectControl::onTriggerEnter(vr::Collider& other) {
    if (other.gameObject()->layer() != MBattleController::layerPlayer()) return;
    Splash(other.transform().position(), vr::Quaternion(1, 0, 0, 0), enterLife);
}

// The ripple lies flat at the feet of whoever leaves.
void WaterEffectControl::onTriggerExit(vr::Collider& other) {
    if (other.gameObject()->layer() != MBattleController::layerPlayer()) return;
    vr::Vector3 feet = other.transform().position();
    // Takes the position as the middle of a body one unit high before scaling: at y 1 with scale 2
    // the feet are at 0.
    feet.y -= 0.5f * other.transform().localScale().y;
    Splash(feet, vr::math::fromEuler({-90.f, 0, 0}), exitLife);
}
