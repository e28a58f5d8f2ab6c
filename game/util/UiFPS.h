#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// On-screen frame-rate readout: every measuring period it shows the frames counted in it,
// scaled to frames per second, on its label.
class UiFPS : public vr::Component {
    VR_COMPONENT(UiFPS, vr::Component)
public:
    static void Describe(vr::TypeBuilder<UiFPS>& t);

    vr::Handle<vr::Text> m_Text; // the label; the one on this object when unset
    float m_UpdateTime = 0.5f;   // measuring period, seconds
    float m_CurTime = 0;         // time accumulated in the current period
    int m_LastFrameCount = 0;    // the engine's frame counter at the start of the period

protected:
    void start() override;
    void update() override;
};
