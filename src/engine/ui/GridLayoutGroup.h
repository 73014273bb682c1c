#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace veil {

/// Lays out its object's active children in cells, overriding their anchors, positions and
/// sizes; their pivots, rotations and scales still apply. A child with no RectTransform is left
/// out.
class GridLayoutGroup : public UiComponent {
public:
    Kind UiKind() const override { return Kind::Grid; }

    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    /// Units inside each edge: left, right, top, bottom.
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Padding padding;
    Vec2 cellSize{100, 100};  ///< Units.
    Vec2 spacing;             ///< Units between cells.
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;                  ///< Which way the cells fill first.
    TextAnchor childAlignment = TextAnchor::UpperLeft;  ///< Where the block of cells sits.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    /// The rectangle of the cell of that child, in this object's own space; none for an object
    /// that is not laid out by it.
    std::optional<Rect> CellOf(const Object& child, const Rect& ownRect) const;
    /// The rectangle of the cell at that index among `count` laid-out children.
    Rect CellAt(int index, int count, const Rect& ownRect) const;

protected:
    void CopyTo(Object& copy) const override;
};

}  // namespace veil
