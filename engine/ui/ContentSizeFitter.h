#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace vr {

// Sizes its own rect to what its content asks (a list growing with its items, a label
// hugging its text), in each layout pass while enabled.
class ContentSizeFitter : public Component {
    VR_COMPONENT(ContentSizeFitter, Component)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    static void Describe(TypeBuilder<ContentSizeFitter>& t);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void fit();
};

} // namespace vr

VR_ENUM_NAMES(vr::ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize");
