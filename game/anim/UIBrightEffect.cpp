/*
 * Each update sends game time through a triangle wave and a curve, and uses the result for a
 * material brightness and a blend between two colours. Apply does the writing for both update and
 * SetOff, and gets its material from OwnMaterial so that a shared one is replaced before it is
 * written. SetOff writes its values once, so a later update writes over them.
 */
#include "game/anim/UIBrightEffect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

VR_REGISTER_COMPONENT(UIBrightEffect);

void UIBrightEffect::Describe(vr::TypeBuilder<UIBrightEffect>& t) {
    t.field("m_Image", &UIBrightEffect::m_Image)
        .field("m_Text", &UIBrightEffect::m_Text)
        .field("m_Speed", &UIBrightEffect::m_Speed)
        .field("m_Curve", &UIBrightEffect::m_Curve)
        .field("m_UseBrightAnim", &UIBrightEffect::m_UseBrightAnim)
        .field("m_Mul", &UIBrightEffect::m_Mul)
        .field("m_UseColorAnim", &UIBrightEffect::m_UseColorAnim)
        .field("m_ColorAnmUseMat", &UIBrightEffect::m_ColorAnmUseMat)
        .field("colorPropertyName", &UIBrightEffect::colorPropertyName)
        .field("fromColor", &UIBrightEffect::fromColor)
        .field("toColor", &UIBrightEffect::toColor);
}

// Odd periods run backwards: at speed 1, time 0.25 gives 0.25, while time 1.25 has period 1 and
// fraction 0.25 and gives 0.75. The abs keeps the odd test right for negative periods, as fmod
// keeps the sign of its first argument.
float UIBrightEffect::TriangleWave(double time, float speed) {
    const double x = time * speed;
    if (!std::isfinite(x)) return 0.f;
    const double period = std::floor(x);
    const float f = static_cast<float>(x - period);
    return std::fmod(std::abs(period), 2.0) == 1.0 ? 1.f - f : f;
}

void UIBrightEffect::awake() {
    if (!m_Image) m_Image = gameObject()->getComponentInChildren<vr::Image, true>(true);
    if (!m_Text) m_Text = gameObject()->getComponentInChildren<vr::Text, true>(true);
}

vr::Material* UIBrightEffect::OwnMaterial() {
    vr::Image* image = m_Image.get();
    if (!image) return nullptr;
    // Brightening a shared material would light up every image that uses it.
    if (!image->material()) image->setMaterial(std::make_shared<vr::Material>(vr::ShaderPreset::UiDefault));
    else if (image->material().use_count() > 1) image->setMaterial(image->material()->clone());
    return image->material().get();
}

void UIBrightEffect::Apply(float bright, vr::Color color) {
    if (m_UseBrightAnim)
        if (vr::Material* m = OwnMaterial()) m->setFloat("_Bright", bright);
    if (!m_UseColorAnim) return;
    if (m_Text) m_Text->setColor(color);
    if (m_ColorAnmUseMat) {
        if (vr::Material* m = OwnMaterial()) m->setColor(colorPropertyName, color);
    } else if (m_Image) {
        m_Image->setColor(color);
    }
}

void UIBrightEffect::update() {
    const float v = m_Curve.evaluate(TriangleWave(vr::Time::time(), m_Speed));
    // Only the colour blend is clamped. A curve value of 1.2 with m_Mul at 1 gives brightness 2.2,
    // while the colour stops at toColor.
    const float t = std::clamp(v, 0.f, 1.f);
    const vr::Color c{fromColor.r + (toColor.r - fromColor.r) * t, fromColor.g + (toColor.g - fromColor.g) * t,
                      fromColor.b + (toColor.b - fromColor.b) * t, fromColor.a + (toColor.a - fromColor.a) * t};
    Apply(1.f + v * m_Mul, c);
}

void UIBrightEffect::SetOff() { Apply(1.f, fromColor); }
