#pragma once
#include "engine/core/Component.h"

// The enemies show with its ending: at `strikeAt` seconds every enemy and the boss are beaten
// (they fly off, the boss falls where it stands) and every crate bursts, so a still frame
// catches the flight. Report: "enemiesBurst" (beaten, burst).
class EnemiesBurstDemo : public vr::Component {
    VR_COMPONENT(EnemiesBurstDemo, vr::Component)
public:
    static void Describe(vr::TypeBuilder<EnemiesBurstDemo>& t);

    float strikeAt = 1.f;

protected:
    void update() override;
    void onApplicationQuit() override;

private:
    void Strike();

    bool m_Struck = false;
    int m_Beaten = 0;
    int m_Burst = 0;
};
