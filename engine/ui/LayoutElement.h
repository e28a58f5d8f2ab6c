#pragma once
#include "engine/core/Component.h"

namespace vr {

// Overrides what layout groups measure for its object (-1 leaves a value to the graphics),
// or takes it out of its group's layout.
class LayoutElement : public Component {
    VR_COMPONENT(LayoutElement, Component)
public:
    static void Describe(TypeBuilder<LayoutElement>& t);

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

} // namespace vr
