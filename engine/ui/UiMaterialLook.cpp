/*
 * Turns a material's named properties into the tint, uv transform and shader effect that a UI
 * graphic is drawn with. The look starts from its defaults, and a property replaces one only when
 * it is present and usable, so a sparse material still gives a complete look. The shader preset
 * then decides which effect parameters are read.
 */
#include "engine/ui/UiMaterialLook.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace vr {
namespace {

// A property that is missing, holds another type than float, or is NaN or infinite gives the
// fallback.
float finiteFloat(const Material& m, const char* name, float fallback) {
    const auto it = m.properties().find(name);
    if (it == m.properties().end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v && std::isfinite(*v) ? *v : fallback;
}

bool finite(const Vector4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

} // namespace

UiMaterialLook UiMaterialLook::of(const Material& m) {
    UiMaterialLook look;
    if (m.hasProperty("_Color")) look.tint = m.color();
    const float bright = std::max(0.f, finiteFloat(m, "_Bright", 1.f));
    // Alpha is left out, so brightness never changes opacity.
    look.tint = {look.tint.r * bright, look.tint.g * bright, look.tint.b * bright, look.tint.a};
    if (const Vector4 st = m.mainTextureST(); finite(st)) look.uvST = st;
    if (m.preset() == ShaderPreset::UiHighlight) {
        const UiEffect defaults;
        look.effect = {UiShader::Highlight, finiteFloat(m, "_Angle", defaults.angle),
                       std::max(0.f, finiteFloat(m, "_Range", defaults.range)),
                       std::max(0.f, finiteFloat(m, "_Soft", defaults.soft)),
                       finiteFloat(m, "_CenterOffset", defaults.centerOffset)};
    }
    if (m.preset() == ShaderPreset::UiMaskCircle || m.preset() == ShaderPreset::UiMaskRect) {
        const bool circle = m.preset() == ShaderPreset::UiMaskCircle;
        Vector4 centre = m.getVector("_Center");
        if (!finite(centre)) centre = Vector4(0.f);
        look.effect.shader = circle ? UiShader::MaskCircle : UiShader::MaskRect;
        // A circle takes both extents from "_Slider", while a rect reads one per axis; a negative
        // extent becomes 0.
        look.effect.hole = {centre.x, centre.y, std::max(0.f, finiteFloat(m, circle ? "_Slider" : "_SliderX", 0.f)),
                            std::max(0.f, finiteFloat(m, circle ? "_Slider" : "_SliderY", 0.f))};
    }
    return look;
}

} // namespace vr
