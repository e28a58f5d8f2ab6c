#pragma once
#include "game/battle/ViewEntity.h"
#include "game/runner/TrackSleeper.h"

namespace vr {
class Collider;
}

// A wall across the track: a healthy player steps over it, an airborne one jumps it; anyone
// else runs into it, stops and dies. It acts once.
class WallEntity : public ViewEntity, public TrackSleeper {
    VR_COMPONENT(WallEntity, ViewEntity)
public:
    static constexpr float AnimType_StepCross_Fail = 0.0f;
    static constexpr float AnimType_Jump_Fail = 0.5f;
    static constexpr float stopDelay = 0.12f;
    static constexpr float dieDelay = 1.0f;

    static void Describe(vr::TypeBuilder<WallEntity>& t);
    void onTriggerEnter(vr::Collider& other) override;
    bool triggered() const { return m_Triggered; }

    float healthValueRequired = 0.4f;

protected:
    void start() override;

private:
    bool m_Triggered = false;
};
