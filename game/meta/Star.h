#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class SceneObject;
}

// One star of the result screen: empty, or filled with a little burst.
class Star : public vr::Component {
    VR_COMPONENT(Star, vr::Component)
public:
    static constexpr float particleDelay = 0.2f;
    static void Describe(vr::TypeBuilder<Star>& t);

    vr::Handle<vr::SceneObject> starIcon;

    void Init(bool showStar);
    bool shown() const;
    // Plays the burst below the star, if it has one.
    void PlayBurst();
};
