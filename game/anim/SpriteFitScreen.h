#pragma once
#include "engine/core/Component.h"

// Scales its object once, when created, so art made for the 1080x1920 portrait reference fits
// the screen's shape.
class SpriteFitScreen : public vr::Component {
    VR_COMPONENT(SpriteFitScreen, vr::Component)
public:
    enum class FitType { EqualProportion = 0, NorEqualProportion = 1 };
    static void Describe(vr::TypeBuilder<SpriteFitScreen>& t);

    static constexpr vr::Vector2 StandardScreenSolution{1080, 1920};

    FitType m_FitType = FitType::EqualProportion;
    vr::Vector2 originalScale{1, 1};
    float baseOnWidth = 0; // a blend weight: kept within [0, 1]
    bool ClipOne = true;

    // The scale for a screen whose aspect is `r` times the reference aspect (no usable r
    // counts as 1).
    static vr::Vector3 FitScale(FitType type, float r, float baseOnWidth, bool clipOne, vr::Vector2 originalScale);
    // baseOnWidth clamped into [0, 1], NaN as 0.
    static float Weight(float baseOnWidth);
    // Screen aspect over the reference aspect; read from the screen once.
    static float ScreenRatio();

protected:
    void awake() override;

private:
    static inline float s_ScreenWidth = 0, s_ScreenHeight = 0;
};

VR_ENUM_NAMES(SpriteFitScreen::FitType, "EqualProportion", "NorEqualProportion");
