/*
 * Connects the ping-pong base class to a text's colour through two small functions.
 */
#include "game/anim/UITextPingPongAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

VR_REGISTER_COMPONENT(UITextPingPongAnim);

void UITextPingPongAnim::Describe(vr::TypeBuilder<UITextPingPongAnim>& t) {
    t.field("m_Text", &UITextPingPongAnim::m_Text);
}

void UITextPingPongAnim::awake() {
    // Set before the base awake, because the functions below copy the handle when made. A missing
    // text ignores writes and reads as a default colour.
    if (!m_Text) m_Text = gameObject()->getComponentInChildren<vr::Text, true>(true);
    ColorPingPongAnim::awake();
}

ColorPingPongAnim::SetColor UITextPingPongAnim::SetColorFunc() {
    return [text = m_Text](vr::Color c) {
        if (text) text->setColor(c);
    };
}

ColorPingPongAnim::GetColor UITextPingPongAnim::GetColorFunc() {
    return [text = m_Text] { return text ? text->color() : vr::Color{}; };
}
