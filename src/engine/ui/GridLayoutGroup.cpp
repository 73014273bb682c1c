/*
 * Works out the rectangle of one child in a grid from its place among the siblings. CellOf counts
 * the children that take part, and CellAt turns index and count into a column and row, mirrors
 * them for the start corner, and aligns the whole block within the padding. Nothing is stored
 * between calls.
 */
#include "engine/ui/GridLayoutGroup.h"

namespace veil {

void GridLayoutGroup::CopyTo(Object& copy) const {
    auto& grid = copy.Add<GridLayoutGroup>();
    grid.padding = padding;
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    grid.startCorner = startCorner;
    grid.startAxis = startAxis;
    grid.childAlignment = childAlignment;
    grid.constraint = constraint;
    grid.constraintCount = constraintCount;
}

std::optional<Rect> GridLayoutGroup::CellOf(const Object& child, const Rect& ownRect) const {
    int index = -1;
    int count = 0;
    for (const Object* sibling : Owner().Children()) {
        // Inactive children leave no gap; asking for the cell of one gives no value.
        if (!sibling->ActiveSelf() || !sibling->Get<RectTransform>()) continue;
        if (sibling == &child) index = count;
        ++count;
    }
    if (index < 0) return std::nullopt;
    return CellAt(index, count, ownRect);
}

Rect GridLayoutGroup::CellAt(int index, int count, const Rect& ownRect) const {
    const Vec2 step = cellSize + spacing;
    const Vec2 room(ownRect.Width() - padding.left - padding.right,
                    ownRect.Height() - padding.top - padding.bottom);
    const int fixed = std::max(constraintCount, 1);
    const auto fitting = [](float space, float spacingSize, float stepSize) {
        // One spacing is added because the last cell has none after it: cells of 100 with spacing
        // 10 in a room of 320 give 330 / 110 = 3. The small extra keeps rounding from losing a
        // cell that fits exactly.
        return stepSize > 0 ? std::max(1, FloorToInt((space + spacingSize + 0.001f) / stepSize))
                            : 1;
    };
    // How many cells a row holds when filling across, or a column when filling down.
    int perLine = 0;
    const bool across = startAxis == Axis::Horizontal;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            // Filling down, the column count sets the length of a column, rounded up: 5 children
            // in 2 columns make columns of 3 and 2.
            perLine = across ? fixed : (count + fixed - 1) / fixed;
            break;
        case Constraint::FixedRowCount:
            perLine = across ? (count + fixed - 1) / fixed : fixed;
            break;
        case Constraint::Flexible:
            perLine =
                across ? fitting(room.x, spacing.x, step.x) : fitting(room.y, spacing.y, step.y);
            break;
    }
    perLine = std::max(perLine, 1);
    const int lines = (count + perLine - 1) / perLine;
    const glm::ivec2 cells = across ? glm::ivec2(std::min(perLine, count), lines)
                                    : glm::ivec2(lines, std::min(perLine, count));
    glm::ivec2 at = across ? glm::ivec2(index % perLine, index / perLine)
                           : glm::ivec2(index / perLine, index % perLine);
    if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) {
        // With 5 cells in 3 columns, index 3 is at column 0 of the second row and moves to column
        // 2, so a partly filled row hugs the start side.
        at.x = cells.x - 1 - at.x;
    }
    if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) {
        at.y = cells.y - 1 - at.y;
    }

    const Vec2 needed = Vec2(cells) * cellSize + Vec2(glm::max(cells - 1, 0)) * spacing;
    const float left = ownRect.min.x + padding.left + (room.x - needed.x) * AnchorX(childAlignment);
    const float top =
        ownRect.max.y - padding.top - (room.y - needed.y) * (1 - AnchorY(childAlignment));
    // Rows count downward while y points up, so the cell's height is taken off to reach its lower
    // left corner.
    const Vec2 corner(left + at.x * step.x, top - at.y * step.y - cellSize.y);
    return Rect{corner, corner + cellSize};
}

}  // namespace veil
