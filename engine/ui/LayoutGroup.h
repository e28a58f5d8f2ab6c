#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"

namespace vr {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(RecordBuilder<RectOffset>& b);
};

// Arranges its active children inside its rect, every layout pass while enabled, so toggling
// the group, a child or a child's size always re-measures.
class LayoutGroup : public Component {
    VR_ABSTRACT_COMPONENT(LayoutGroup, Component)
public:
    static void Describe(TypeBuilder<LayoutGroup>& t);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void arrange() = 0;
    // What the group needs on an axis to hold its children.
    virtual LayoutSizes measure(int axis) = 0;

protected:
    // Children that take part: active, with a rect, not ignoring layout.
    std::vector<RectTransform*> layoutChildren() const;
    RectTransform* rectTransform() const;
    float paddingOn(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
    // 0 = left / top, 0.5 = centre, 1 = right / bottom.
    float alignmentOn(int axis) const;
    // Places a child `inset` from the left (axis 0) or top (axis 1) edge.
    static void place(RectTransform& child, int axis, float inset, float size);
};

} // namespace vr
