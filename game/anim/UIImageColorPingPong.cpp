/*
 * Supplies the colour reader and writer that the ping-pong base class asks for, acting on an image
 * and on a material of its own.
 */
#include "game/anim/UIImageColorPingPong.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

VR_REGISTER_COMPONENT(UIImageColorPingPong);

void UIImageColorPingPong::Describe(vr::TypeBuilder<UIImageColorPingPong>& t) {
    t.field("m_Image", &UIImageColorPingPong::m_Image);
}

void UIImageColorPingPong::awake() {
    // Must come before the base awake: the colour functions copy this handle when they are made.
    if (!m_Image) m_Image = gameObject()->getComponentInChildren<vr::Image, true>(true);
    ColorPingPongAnim::awake();
}

void UIImageColorPingPong::start() {
    if (!m_Image) return;
    m_Mat = m_Image->material() ? m_Image->material()->clone() : vr::Material::create(vr::ShaderPreset::Unlit, vr::Color{});
    m_Image->setMaterial(m_Mat);
}

ColorPingPongAnim::SetColor UIImageColorPingPong::SetColorFunc() {
    return [image = m_Image](vr::Color c) {
        if (!image) return;
        // Looks the material up on each call, so a function made before start still writes to the
        // material that start puts in.
        if (image->material()) image->material()->setColor("_Color", c);
        image->setColor(c);
    };
}

ColorPingPongAnim::GetColor UIImageColorPingPong::GetColorFunc() {
    return [image = m_Image] { return image ? image->color() : vr::Color{}; };
}
