#pragma once

namespace vr {

class RectTransform;

// What a rect asks of a layout group on one axis (0 horizontal, 1 vertical).
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Measures a rect: a LayoutElement's values where set, else its own layout group's, else its
// text's or sprite's natural size, else nothing.
class LayoutUtility {
public:
    static LayoutSizes sizes(RectTransform& rect, int axis);
    static float preferredSize(RectTransform& rect, int axis) { return sizes(rect, axis).preferred; }
};

} // namespace vr
