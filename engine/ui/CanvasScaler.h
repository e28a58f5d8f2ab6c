#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace vr {

// How many screen pixels one canvas unit covers. ScaleWithScreenSize fits the reference
// resolution (1080x1920 portrait) to the screen, matching its width (0), height (1) or a
// blend in between (on a log scale, so 0.5 is the geometric mean); Expand instead fits the whole
// reference inside the screen whatever its shape (width on tall screens, height on wide ones).
class CanvasScaler : public Component {
    VR_COMPONENT(CanvasScaler, Component)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    static void Describe(TypeBuilder<CanvasScaler>& t);

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.f; // ConstantPixelSize
    Vector2 referenceResolution{1080.f, 1920.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;

    float computeScale(Vector2 screenSize) const;
};

} // namespace vr

VR_ENUM_NAMES(vr::CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
VR_ENUM_NAMES(vr::CanvasScaler::ScreenMatchMode, "MatchWidthOrHeight", "Expand");
