/*
 * Sets the object's local scale from how far the screen's aspect is from the reference one. On
 * awake, ScreenRatio gives that as a single factor, 1 for the same shape, and FitScale turns it
 * into a scale, with baseOnWidth blending between two candidate values. The screen size is held in
 * statics shared by all instances, so once a usable height is read, later resizes have no effect.
 */
#include "game/anim/SpriteFitScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(SpriteFitScreen);

void SpriteFitScreen::Describe(vr::TypeBuilder<SpriteFitScreen>& t) {
    t.field("m_FitType", &SpriteFitScreen::m_FitType)
        .field("originalScale", &SpriteFitScreen::originalScale)
        .field("baseOnWidth", &SpriteFitScreen::baseOnWidth)
        .field("ClipOne", &SpriteFitScreen::ClipOne);
}

float SpriteFitScreen::ScreenRatio() {
    if (s_ScreenHeight <= 0) {
        const vr::Renderer* renderer = vr::Renderer::tryCurrent();
        // The fallback size has the reference aspect, so without a renderer the ratio is 1.
        s_ScreenWidth = renderer ? static_cast<float>(renderer->screenWidth()) : 540.f;
        s_ScreenHeight = renderer ? static_cast<float>(renderer->screenHeight()) : 960.f;
    }
    // A screen without height (minimised) counts as the reference shape.
    if (s_ScreenHeight <= 0 || s_ScreenWidth <= 0) return 1.f;
    // A 1080x2400 screen gives 0.45 / 0.5625 = 0.8.
    return (s_ScreenWidth / s_ScreenHeight) / (StandardScreenSolution.x / StandardScreenSolution.y);
}

float SpriteFitScreen::Weight(float bow) { return std::isnan(bow) ? 0.f : std::clamp(bow, 0.f, 1.f); }

vr::Vector3 SpriteFitScreen::FitScale(FitType type, float r, float bow, bool clipOne, vr::Vector2 original) {
    // No usable aspect (none, endless, or one whose inverse overflows) reads as the reference.
    if (!(r > 0 && std::isfinite(r) && std::isfinite(1 / r))) r = 1;
    // A blend weight outside [0, 1] could make the proportional divisor 0 (or flip the scale).
    bow = Weight(bow);
    if (type == FitType::EqualProportion) {
        // For r = 0.8 with clipping, a is 1.25 and c is held at 1, so the weight moves the scale
        // from 1 (at 0) to 1.25 (at 1).
        const float a = clipOne && r > 1 ? 1.f : 1.f / r;
        const float c = r < 1 && clipOne ? 1.f : r;
        const float s = a * bow + c * (1 - bow);
        return {s * original.x, s * original.y, 1};
    }
    const float A = std::max(r, 1.f);
    const float B = r > 1 ? 1.f : 1.f / r;
    const float m = B * bow + (1 - bow) * A;
    // Width over height of the result is r times the original's, whatever the weight: for r = 0.8
    // it is (1, 1.25) at weight 0 and (0.8, 1) at weight 1.
    return {A / m * original.x, B / m * original.y, 1};
}

void SpriteFitScreen::awake() {
    // NaN differs from its weight of 0 too, so it is also reported.
    if (Weight(baseOnWidth) != baseOnWidth)
        GameDebug::LogError("SpriteFitScreen on " + gameObject()->name() + ": baseOnWidth " + TextForm::Of(baseOnWidth) +
                            " is outside [0, 1]; using " + TextForm::Of(Weight(baseOnWidth)));
    transform().setLocalScale(FitScale(m_FitType, ScreenRatio(), baseOnWidth, ClipOne, originalScale));
}
