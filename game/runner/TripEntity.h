#pragma once
#include "game/battle/ViewEntity.h"
#include "game/runner/TrackSleeper.h"

namespace vr {
struct Collision;
}

// A solid bar on the track: bumping into it drains the fever meter, at most once per interval.
class TripEntity : public ViewEntity, public TrackSleeper {
    VR_COMPONENT(TripEntity, ViewEntity)
public:
    static constexpr float hitInterval = 0.3f;

    static void Describe(vr::TypeBuilder<TripEntity>& t);
    void onCollisionEnter(const vr::Collision& collision) override;

    float value = -0.1f;

protected:
    void start() override;

private:
    float m_LastHitTime = -1e9f;
};
