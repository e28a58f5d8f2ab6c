#pragma once
#include <memory>

#include "game/anim/ColorPingPongAnim.h"

namespace vr {
class Image;
class Material;
} // namespace vr

// Swings an image's colour and its material's "_Color"; the image gets its own copy of the
// material at its first frame so other images keep theirs.
class UIImageColorPingPong : public ColorPingPongAnim {
    VR_COMPONENT(UIImageColorPingPong, ColorPingPongAnim)
public:
    static void Describe(vr::TypeBuilder<UIImageColorPingPong>& t);
    vr::Handle<vr::Image> m_Image; // the first image in the subtree when unset

protected:
    void awake() override;
    void start() override;
    SetColor SetColorFunc() override;
    GetColor GetColorFunc() override;

private:
    std::shared_ptr<vr::Material> m_Mat;
};
