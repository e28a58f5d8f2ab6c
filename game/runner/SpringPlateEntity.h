#pragma once
#include "engine/core/Handle.h"
#include "game/battle/ViewEntity.h"
#include "game/runner/TrackSleeper.h"

namespace vr {
class Animator;
class Collider;
} // namespace vr

// A spring in the floor: throws the player up and forward once and springs its own animation.
class SpringPlateEntity : public ViewEntity, public TrackSleeper {
    VR_COMPONENT(SpringPlateEntity, ViewEntity)
public:
    static constexpr float attenuation = 1.8f;
    static constexpr float lift = 0.7f;

    static void Describe(vr::TypeBuilder<SpringPlateEntity>& t);
    void onTriggerEnter(vr::Collider& other) override;
    bool triggered() const { return m_Triggered; }

    float power = 25;

protected:
    void awake() override;
    void start() override;

private:
    vr::Handle<vr::Animator> m_Anim;
    bool m_Triggered = false;
};
