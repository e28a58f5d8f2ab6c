#pragma once
#include "engine/core/Component.h"

// Destroys its object once `lifeTime` seconds of scaled time have passed since it started.
class DelayDestroy : public vr::Component {
    VR_COMPONENT(DelayDestroy, vr::Component)
public:
    static void Describe(vr::TypeBuilder<DelayDestroy>& t) { t.field("lifeTime", &DelayDestroy::lifeTime); }

    float lifeTime = 3;

protected:
    void update() override;

private:
    float m_Elapsed = 0;
};
