#include "engine/render/RenderSettings.h"

#include "engine/render/Renderer.h"

namespace vr {

RenderSettings& RenderSettings::current() { return Renderer::current().settings(); }

} // namespace vr
