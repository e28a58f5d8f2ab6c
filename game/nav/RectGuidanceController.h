#pragma once
#include "game/nav/SpotlightGuide.h"

// A spotlight whose box-shaped hole closes in on the target, damped every frame.
class RectGuidanceController : public SpotlightGuide {
    VR_COMPONENT(RectGuidanceController, SpotlightGuide)
public:
    static constexpr float smoothTime = 0.5f;

    void ShowGuide(vr::Graphic* target, const std::string& text, Callback onClick, float time);
    vr::Vector2 HalfSize() const;

protected:
    void BeginHole(const Area& target) override;
    void update() override;

private:
    vr::Vector2 m_TargetHalf{0.f};
    vr::Vector2 m_Velocity{0.f};
};
