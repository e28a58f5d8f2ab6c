#pragma once
#include "game/anim/ColorPingPongAnim.h"

namespace vr {
class Text;
}

// Swings a text's colour.
class UITextPingPongAnim : public ColorPingPongAnim {
    VR_COMPONENT(UITextPingPongAnim, ColorPingPongAnim)
public:
    static void Describe(vr::TypeBuilder<UITextPingPongAnim>& t);
    vr::Handle<vr::Text> m_Text; // the first text in the subtree when unset

protected:
    void awake() override;
    SetColor SetColorFunc() override;
    GetColor GetColorFunc() override;
};
