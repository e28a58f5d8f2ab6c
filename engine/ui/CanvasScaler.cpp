/*
 * Computes canvas scale from the screen size, either as a fixed factor or by fitting the reference
 * resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace vr {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::computeScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    // A side of zero or less has no usable ratio or logarithm, so the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // Blends in log space: a 540x1920 screen against 1080x1920 has logs -1 and 0, so a match of
    // 0.5 gives 2^-0.5, about 0.71.
    return std::exp2(logW + (logH - logW) * match);
}

VR_REGISTER_COMPONENT(CanvasScaler);

} // namespace vr
