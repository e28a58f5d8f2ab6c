#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace vr {

// Puts a scene's fog, ambient light and sky into the renderer's settings when it is enabled,
// so level templates carry their own look.
class RenderEnvironment : public Component {
    VR_COMPONENT(RenderEnvironment, vr::Component)
public:
    static void Describe(TypeBuilder<RenderEnvironment>& t);

    RenderSettings settings;

    void apply() const;

protected:
    void onEnable() override { apply(); }
};

} // namespace vr
