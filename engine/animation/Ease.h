#pragma once
#include "engine/core/FieldCodec.h"

namespace vr {

// Shapes of a tween's progress; each maps 0 to 0 and 1 to 1.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine };

float applyEase(Ease ease, float t);

} // namespace vr

VR_ENUM_NAMES(vr::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InSine",
              "OutSine", "InOutSine");
