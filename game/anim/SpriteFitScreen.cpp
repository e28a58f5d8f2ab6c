#include "game/anim/SpriteFitScreen.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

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
        s_ScreenWidth = renderer ? static_cast<float>(renderer->screenWidth()) : 540.f;
        s_ScreenHeight = renderer ? static_cast<float>(renderer->screenHeight()) : 960.f;
    }
    // A screen without height (minimised) counts as the reference shape.
    if (s_ScreenHeight <= 0 || s_ScreenWidth <= 0) return 1.f;
    return (s_ScreenWidth / s_ScreenHeight) / (StandardScreenSolution.x / StandardScreenSolution.y);
}

vr::Vector3 SpriteFitScreen::FitScale(FitType type, float r, float bow, bool clipOne, vr::Vector2 original) {
    if (!(r > 0)) r = 1;
    if (type == FitType::EqualProportion) {
        const float a = clipOne && r > 1 ? 1.f : 1.f / r;
        const float c = r < 1 && clipOne ? 1.f : r;
        const float s = a * bow + c * (1 - bow);
        return {s * original.x, s * original.y, 1};
    }
    const float A = std::max(r, 1.f);
    const float B = r > 1 ? 1.f : 1.f / r;
    const float m = B * bow + (1 - bow) * A;
    return {A / m * original.x, B / m * original.y, 1};
}

void SpriteFitScreen::awake() {
    transform().setLocalScale(FitScale(m_FitType, ScreenRatio(), baseOnWidth, ClipOne, originalScale));
}
