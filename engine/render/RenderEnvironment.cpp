/*
 * Overwrites the running renderer's whole settings with the component's own copy, and leaves
 * things alone when no renderer is running.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/render/Renderer.h"

namespace vr {

VR_REGISTER_COMPONENT(RenderEnvironment);

void RenderEnvironment::Describe(TypeBuilder<RenderEnvironment>& t) {
    t.field("settings", &RenderEnvironment::settings);
}

void RenderEnvironment::apply() const {
    if (Renderer* r = Renderer::tryCurrent()) r->settings() = settings;
}

} // namespace vr
