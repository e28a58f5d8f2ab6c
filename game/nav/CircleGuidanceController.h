#pragma once
#include "game/nav/SpotlightGuide.h"

// A spotlight whose round hole shrinks from the whole screen onto the target.
class CircleGuidanceController : public SpotlightGuide {
    VR_COMPONENT(CircleGuidanceController, SpotlightGuide)
public:
    void ShowGuide(float shrinkTime, vr::Graphic* target, const std::string& text, Callback onClick, float time);
    float Radius() const;

protected:
    void BeginHole(const Area& target) override;

private:
    vr::Routine Shrink(float targetRadius);

    float m_ShrinkTime = 0.3f;
    vr::RoutineHandle m_Shrink;
};
