/*
 * Connects the ping-pong base class to an image's colour, without touching its material.
 */
#include "game/anim/UIImagePingPongAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

VR_REGISTER_COMPONENT(UIImagePingPongAnim);

void UIImagePingPongAnim::Describe(vr::TypeBuilder<UIImagePingPongAnim>& t) {
    t.field("m_Image", &UIImagePingPongAnim::m_Image);
}

void UIImagePingPongAnim::awake() {
    // Set before the base awake, because the functions below copy the handle when made. If the
    // image is gone, they skip writes and read a default colour.
    if (!m_Image) m_Image = gameObject()->getComponentInChildren<vr::Image, true>(true);
    ColorPingPongAnim::awake();
}

ColorPingPongAnim::SetColor UIImagePingPongAnim::SetColorFunc() {
    return [image = m_Image](vr::Color c) {
        if (image) image->setColor(c);
    };
}

ColorPingPongAnim::GetColor UIImagePingPongAnim::GetColorFunc() {
    return [image = m_Image] { return image ? image->color() : vr::Color{}; };
}
