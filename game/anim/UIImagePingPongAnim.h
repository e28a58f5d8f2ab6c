#pragma once
#include "game/anim/ColorPingPongAnim.h"

namespace vr {
class Image;
}

// Swings an image's colour.
class UIImagePingPongAnim : public ColorPingPongAnim {
    VR_COMPONENT(UIImagePingPongAnim, ColorPingPongAnim)
public:
    static void Describe(vr::TypeBuilder<UIImagePingPongAnim>& t);
    vr::Handle<vr::Image> m_Image; // the first image in the subtree when unset

protected:
    void awake() override;
    SetColor SetColorFunc() override;
    GetColor GetColorFunc() override;
};
