#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vr {

// The one directional light: shines along its transform's +z. The first enabled one wins.
class Light : public Component {
    VR_COMPONENT(Light, vr::Component)
public:
    static void Describe(TypeBuilder<Light>& t);
    static Light* main();

    Color color = Color::fromHex(0xFFF4E0);
    float intensity = 1.f;
    bool shadows = true;
    float shadowStrength = 0.45f; // 0 none .. 1 black
    float shadowDistance = 40.f;  // the shadow map covers this far in front of the camera

    Vector3 direction() const;
};

} // namespace vr
