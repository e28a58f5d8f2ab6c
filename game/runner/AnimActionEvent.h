#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PlayerEntity;

// Receives the player model's animation events by name and passes them to the player.
class AnimActionEvent : public vr::Component {
    VR_COMPONENT(AnimActionEvent, vr::Component)
public:
    static constexpr float checkWinStepDelay = 1.5f;
    static void Describe(vr::TypeBuilder<AnimActionEvent>& t);

    void OnCough();
    void OnGrab() {}
    void OnHit();
    void OnRelease();
    void OnWeightLift();
    void OnWeightRelease();
    void OnFallDown();

    // The volume of a cough at `health` on a scale up to `maxHealth`: loud when sick, silent
    // from half health up.
    static float CoughVolume(float health, float maxHealth);

protected:
    void start() override;

private:
    PlayerEntity* player();

    vr::Handle<PlayerEntity> m_Player;
    int m_CoughCount = 0;
};
