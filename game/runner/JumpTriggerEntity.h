/*
 * Declares a one-shot launch pad; its powers are described fields, while its used state can only
 * be read from outside.
 */
#pragma once
#include "game/battle/ViewEntity.h"
#include "game/runner/TrackSleeper.h"

namespace vr {
class Collider;
}

// A jump pad: throws the player up once, weakly when sick.
class JumpTriggerEntity : public ViewEntity, public TrackSleeper {
    VR_COMPONENT(JumpTriggerEntity, ViewEntity)
public:
    static constexpr float attenuation = 1.8f;

    static void Describe(vr::TypeBuilder<JumpTriggerEntity>& t);
    void onTriggerEnter(vr::Collider& other) override;
    bool triggered() const { return m_Triggered; }

    // Applies to a player who is not sick; failPower takes its place otherwise.
    float winPower = 25;
    float failPower = 10;

protected:
    void start() override;
    void awake() override;

private:
    bool m_Triggered = false;
};
