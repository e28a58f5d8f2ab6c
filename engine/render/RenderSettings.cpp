/*
 * Reaches the running renderer's settings and lists the fields that can be stored with a scene.
 * There is no separate global copy: current() goes through Renderer::current(), so it throws
 * std::logic_error when no renderer is running.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Renderer.h"

namespace vr {

RenderSettings& RenderSettings::current() { return Renderer::current().settings(); }

void RenderSettings::Describe(RecordBuilder<RenderSettings>& b) {
    b.field("fog", &RenderSettings::fog)
        .field("fogMode", &RenderSettings::fogMode)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance)
        .field("ambientLight", &RenderSettings::ambientLight)
        .field("skyGradient", &RenderSettings::skyGradient)
        .field("skyTop", &RenderSettings::skyTop)
        .field("skyHorizon", &RenderSettings::skyHorizon);
}

} // namespace vr
