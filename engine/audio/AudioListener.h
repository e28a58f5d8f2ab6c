#pragma once
#include "engine/core/Component.h"

namespace vr {

// The ears of the scene, usually on the camera. The last one enabled is the one heard.
class AudioListener : public Component {
    VR_COMPONENT(AudioListener, vr::Component)

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace vr
