#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Image;
class Material;
} // namespace vr

// A highlight that sweeps across an image every `period` x 2 seconds of frames (at 60 fps),
// through the "_CenterOffset" of the image's own material, which it gives the highlight shader.
class UILightEffect : public vr::Component {
    VR_COMPONENT(UILightEffect, vr::Component)
public:
    static void Describe(vr::TypeBuilder<UILightEffect>& t);

    vr::Handle<vr::Image> image; // the image on the object when unset
    float period = 2;
    float flashTime = 0.2f;

    // Frames between sweeps; 0 (no sweeps) for a period that rounds to none.
    int SweepInterval() const;
    float CenterOffset() const { return m_Offset; }

protected:
    void awake() override;
    void update() override;

private:
    vr::Material* m_Mat = nullptr;
    float m_Elapsed = -1; // < 0: not sweeping
    float m_Offset = -1;
};
