#pragma once
#include "engine/ui/LayoutGroup.h"

namespace vr {

// Children in a row (horizontal) or a column (vertical, top down), sized between their
// minimum and preferred sizes, with leftover space to the flexible ones (or to all of them
// when force-expanded).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    VR_ABSTRACT_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void arrange() override;
    LayoutSizes measure(int axis) override;

protected:
    virtual int mainAxis() const = 0;

private:
    LayoutSizes childSizes(RectTransform& child, int axis) const;
    void arrangeMain(const std::vector<RectTransform*>& children, int axis);
    void arrangeCross(const std::vector<RectTransform*>& children, int axis);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    VR_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    int mainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    VR_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    int mainAxis() const override { return 1; }
};

} // namespace vr
