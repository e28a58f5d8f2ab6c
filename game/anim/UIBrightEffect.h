#pragma once
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Graphic;
class Image;
class Material;
class Text;
} // namespace vr

// Pulses a UI element's brightness and/or colour along a triangle wave of game time.
class UIBrightEffect : public vr::Component {
    VR_COMPONENT(UIBrightEffect, vr::Component)
public:
    static void Describe(vr::TypeBuilder<UIBrightEffect>& t);

    vr::Handle<vr::Image> m_Image; // the first image in the subtree when unset
    vr::Handle<vr::Text> m_Text;   // the first text in the subtree when unset
    float m_Speed = 1;
    vr::AnimationCurve m_Curve = vr::AnimationCurve::easeInOut();
    bool m_UseBrightAnim = true;
    float m_Mul = 1;
    bool m_UseColorAnim = false;
    bool m_ColorAnmUseMat = false;
    std::string colorPropertyName = "_Color";
    vr::Color fromColor{1, 1, 1, 1};
    vr::Color toColor{1, 1, 1, 1};

    // 0..1..0 over two periods of `time * speed`.
    static float TriangleWave(double time, float speed);
    // Back to brightness 1 and fromColor.
    void SetOff();

protected:
    void awake() override;
    void update() override;

private:
    vr::Material* OwnMaterial();
    void Apply(float bright, vr::Color color);
};
