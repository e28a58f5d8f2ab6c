/*
 * Places children one after another along the main axis and aligns each on its own across it.
 * childSizes() gives each child's minimum, preferred and flexible size; measure() sums these on
 * the main axis and takes the largest on the cross axis. arrangeMain() calls measure() again to
 * see how far the rect can satisfy those totals, so both must treat spacing and padding alike.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace vr {

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    // Only a controlled child is measured, which recurses if it is a layout group itself.
    // Otherwise its current size is both minimum and preferred, so it cannot shrink or grow.
    if (control) s = LayoutUtility::sizes(child, axis);
    else s.min = s.preferred = child.size()[axis];
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::measure(int axis) {
    LayoutSizes total;
    const auto children = layoutChildren();
    const bool main = axis == mainAxis();
    for (RectTransform* c : children) {
        const LayoutSizes s = childSizes(*c, axis);
        if (main) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // n children have n - 1 gaps; the count is tested first because size() is unsigned and 0 - 1
    // would wrap.
    if (main && children.size() > 1) {
        total.min += spacing * float(children.size() - 1);
        total.preferred += spacing * float(children.size() - 1);
    }
    total.min += paddingOn(axis);
    total.preferred += paddingOn(axis);
    return total;
}

void HorizontalOrVerticalLayoutGroup::arrange() {
    const auto children = layoutChildren();
    if (children.empty()) return;
    // The main axis goes first, so a horizontal group has set the widths before it measures
    // heights, which a flexible grid child derives from its own rect.
    arrangeMain(children, mainAxis());
    arrangeCross(children, 1 - mainAxis());
}

void HorizontalOrVerticalLayoutGroup::arrangeMain(const std::vector<RectTransform*>& children, int axis) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float available = rectTransform()->size()[axis] - paddingOn(axis);
    const LayoutSizes total = measure(axis);
    // Padding comes off but spacing stays in, as it does in available, so the gaps cancel out.
    // With a minimum of 100, a preferred total of 300 and 250 available, lerp is 150 / 200 = 0.75;
    // below the minimum it is 0 and the children overflow.
    const float totalMin = total.min - paddingOn(axis), totalPref = total.preferred - paddingOn(axis);
    // Between min and preferred first; what is left goes to the flexible children.
    const float lerp =
        totalPref > totalMin ? std::clamp((available - totalMin) / (totalPref - totalMin), 0.f, 1.f) : 1.f;
    // Space per flexible unit: 400 available, 300 preferred and 2 units in total give 50. It stays
    // 0 until every preferred size is met.
    const float perFlex = available > totalPref && total.flexible > 0 ? (available - totalPref) / total.flexible : 0.f;
    float used = 0;
    std::vector<float> sizes;
    sizes.reserve(children.size());
    for (RectTransform* c : children) {
        const LayoutSizes s = childSizes(*c, axis);
        float size = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlex;
        if (!control) size = c->size()[axis];
        sizes.push_back(size);
        used += size;
    }
    used += spacing * float(children.size() - 1);
    // Without a size to grow, expanding children spread out instead.
    float gap = spacing;
    float start = axis == 0 ? padding.left : padding.top;
    // Three uncontrolled children of 100 with spacing 10 use 320 of 400, so each of the two gaps
    // grows by 40 to 50.
    if (!control && perFlex > 0 && children.size() > 1) gap += (available - used) / float(children.size() - 1);
    else if (available > used) start += (available - used) * alignmentOn(axis);
    if (!control && perFlex > 0 && children.size() == 1) start += (available - used) * alignmentOn(axis);
    float at = start;
    for (size_t i = 0; i < children.size(); ++i) {
        place(*children[i], axis, at, sizes[i]);
        at += sizes[i] + gap;
    }
}

void HorizontalOrVerticalLayoutGroup::arrangeCross(const std::vector<RectTransform*>& children, int axis) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float available = rectTransform()->size()[axis] - paddingOn(axis);
    const float start = axis == 0 ? padding.left : padding.top;
    for (RectTransform* c : children) {
        const LayoutSizes s = childSizes(*c, axis);
        float size = c->size()[axis];
        // A flexible child fills the cross axis but never goes below its minimum. Others stop at
        // preferred: 200 available, minimum 50 and preferred 120 give 120. The inner max keeps the
        // bounds of clamp in order, which it requires.
        if (control) size = s.flexible > 0 ? std::max(available, s.min) : std::clamp(available, s.min, std::max(s.min, s.preferred));
        // If the child is larger than the space, the difference is negative and a centred child
        // sticks out equally on both sides.
        place(*c, axis, start + (available - size) * alignmentOn(axis), size);
    }
}

VR_REGISTER_COMPONENT(HorizontalLayoutGroup);
VR_REGISTER_COMPONENT(VerticalLayoutGroup);

} // namespace vr
