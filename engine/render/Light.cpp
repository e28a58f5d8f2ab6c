/*
 * Reads the light's settings through the named fields that Describe registers, and finds the
 * scene's main light by searching the current scene afresh on each call.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"

namespace vr {

VR_REGISTER_COMPONENT(Light);

void Light::Describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength)
        .field("shadowDistance", &Light::shadowDistance);
}

// Null when there is no current engine or no active, enabled light.
Light* Light::main() {
    Engine* engine = Engine::tryCurrent();
    if (!engine) return nullptr;
    for (Light* l : engine->scene().findObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

Vector3 Light::direction() const { return transform().forward(); }

} // namespace vr
