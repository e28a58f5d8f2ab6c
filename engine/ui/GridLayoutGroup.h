#pragma once
#include "engine/core/FieldCodec.h"
#include "engine/ui/LayoutGroup.h"

namespace vr {

// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
    VR_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    static void Describe(TypeBuilder<GridLayoutGroup>& t);

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void arrange() override;
    LayoutSizes measure(int axis) override;

private:
    // Columns and rows for n children in the current rect.
    void gridSize(int n, int& columns, int& rows) const;
};

} // namespace vr

VR_ENUM_NAMES(vr::GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight");
VR_ENUM_NAMES(vr::GridLayoutGroup::StartAxis, "Horizontal", "Vertical");
VR_ENUM_NAMES(vr::GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount");
