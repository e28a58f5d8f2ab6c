#pragma once
#include "engine/core/Routine.h"
#include "game/battle/PropertyShow.h"

// A hit-point bar: at 0 the maximum gives way to "injured" in red, alternating every 3 s with
// the wound's countdown.
class HpShow : public PropertyShow {
    VR_COMPONENT(HpShow, PropertyShow)
public:
    static constexpr const char* injuredKey = "in_injured";
    static constexpr float alternateTime = 3.f;
    static constexpr float fadeTime = 0.2f;

    vr::Color injuredColor{1.f, 0.353f, 0.373f, 1};
    // Seconds until the wound heals, shown while injured.
    float woundTime = 0;

    void SetValue(int value, int maxValue) override;
    bool injured() const { return m_Injured; }

protected:
    void ShowMax() override;
    void update() override;

private:
    vr::Routine Alternate();

    bool m_Injured = false;
    vr::Color m_MaxColor{1, 1, 1, 1};
};
