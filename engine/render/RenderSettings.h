#pragma once
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace vr {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide lighting and fog. One per renderer: Renderer::current().settings().
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::Exponential;
    Color fogColor = Color::fromHex(0xEAF7FF);
    float fogDensity = 0.01f;
    float fogStartDistance = 20.f;
    float fogEndDistance = 120.f;
    Color ambientLight = Color::fromHex(0x8A9BB0);
    // Vertical gradient drawn behind cameras that clear to a solid colour when enabled.
    bool skyGradient = false;
    Color skyTop = Color::fromHex(0xBFE6FF);
    Color skyHorizon = Color::fromHex(0xEAF7FF);

    static RenderSettings& current();
    static void Describe(RecordBuilder<RenderSettings>& b);
};

} // namespace vr

VR_ENUM_NAMES(vr::FogMode, "Linear", "Exponential", "ExponentialSquared");
