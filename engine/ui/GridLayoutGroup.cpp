/*
 * Lays children out in a grid of equal cells. gridSize() turns a child count into columns and
 * rows, and both measure() and arrange() go through it, so the reported size and the placed cells
 * follow one rule. With the Flexible constraint the counts come from the current rect, so the
 * measured size depends on the rect at the time of the call.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace vr {

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("startCorner", &GridLayoutGroup::startCorner)
        .field("startAxis", &GridLayoutGroup::startAxis)
        .field("constraint", &GridLayoutGroup::constraint)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

// n must be at least 1, since a flexible grid divides by min(n, fitting). measure() counts an
// empty group as one cell and arrange() returns early.
void GridLayoutGroup::gridSize(int n, int& columns, int& rows) const {
    const int count = std::max(1, constraintCount);
    auto fitting = [&](int axis) {
        // Cells have one spacing fewer than their number, so one is added to the room: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from
        // losing a cell that just fits.
        const float room = rectTransform()->size()[axis] - paddingOn(axis) + spacing[axis];
        const float step = cellSize[axis] + spacing[axis];
        return step > 0 ? std::max(1, int(std::floor(room / step + 0.001f))) : 1;
    };
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = (n + rows - 1) / rows;
    } else if (startAxis == StartAxis::Horizontal) {
        columns = std::min(n, fitting(0));
        rows = (n + columns - 1) / columns;
    } else {
        rows = std::min(n, fitting(1));
        columns = (n + rows - 1) / rows;
    }
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
}

LayoutSizes GridLayoutGroup::measure(int axis) {
    const int n = int(layoutChildren().size());
    int columns = 1, rows = 1;
    gridSize(std::max(n, 1), columns, rows);
    const int cells = axis == 0 ? columns : rows;
    const float size = paddingOn(axis) + cellSize[axis] * float(cells) + spacing[axis] * float(cells - 1);
    return {size, size, 0};
}

void GridLayoutGroup::arrange() {
    const auto children = layoutChildren();
    if (children.empty()) return;
    int columns = 1, rows = 1;
    gridSize(int(children.size()), columns, rows);
    const Vector2 block(cellSize.x * float(columns) + spacing.x * float(columns - 1),
                        cellSize.y * float(rows) + spacing.y * float(rows - 1));
    const Vector2 room = rectTransform()->size() - Vector2(paddingOn(0), paddingOn(1));
    const Vector2 start(padding.left + (room.x - block.x) * alignmentOn(0), padding.top + (room.y - block.y) * alignmentOn(1));
    const bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool bottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (size_t i = 0; i < children.size(); ++i) {
        int col = startAxis == StartAxis::Horizontal ? int(i) % columns : int(i) / rows;
        int row = startAxis == StartAxis::Horizontal ? int(i) / columns : int(i) % rows;
        // Mirroring uses the full column count, so a part-filled last row stays against the start
        // corner: with 3 columns, child 3 moves from column 0 to column 2.
        if (right) col = columns - 1 - col;
        if (bottom) row = rows - 1 - row;
        place(*children[i], 0, start.x + float(col) * (cellSize.x + spacing.x), cellSize.x);
        place(*children[i], 1, start.y + float(row) * (cellSize.y + spacing.y), cellSize.y);
    }
}

VR_REGISTER_COMPONENT(GridLayoutGroup);

} // namespace vr
