#pragma once

#include <optional>

#include "engine/core/Bounds.h"
#include "engine/ui/UiComponent.h"

namespace veil {

class Canvas;

/// Places an interface element inside its parent's rectangle, in the canvas's units.
///
/// The anchors are fractions of the parent's rectangle; the pivot is a fraction of this one, the
/// point about which the object's local rotation and scale act. The object's local position plays
/// no part. An object under a canvas that has no RectTransform fills its parent's rectangle.
class RectTransform : public UiComponent {
public:
    Kind UiKind() const override { return Kind::Rect; }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;           ///< Of the pivot from the anchors' reference point, in units.
    Vec2 sizeDelta{100.0f, 100.0f};  ///< The size less the distance between the anchors, in units.

    void SetAnchors(const Vec2& min, const Vec2& max) { anchorMin = min, anchorMax = max; }
    /// The lower left corner's distance from the lower left anchor, in units.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    /// The upper right corner's distance from the upper right anchor, in units.
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
    void SetOffsetMin(const Vec2& offset);
    void SetOffsetMax(const Vec2& offset);
    /// Fills the parent, `inset` units inside each edge (outside for a negative one).
    void Stretch(float inset = 0);

    /// The rectangle in its own space, the pivot at the origin, in units.
    Rect LocalRect() const;
    /// Its own space to screen pixels on an overlay canvas, to world units on a world canvas.
    Mat4 OutputMatrix() const;
    /// What the rectangle covers on the screen, in pixels; empty unless on an overlay canvas.
    Rect ScreenRect() const;
    /// What its graphic draws on the screen: an image that keeps its aspect covers less than its
    /// rectangle.
    Rect DrawnScreenRect() const;
    /// A screen point in its own space; none unless on an overlay canvas.
    std::optional<Vec2> ScreenToLocal(const Vec2& screenPoint) const;
    /// The canvas that draws it, if any.
    Canvas* GetCanvas() const;

protected:
    void CopyTo(Object& copy) const override;
};

/// Where an element lies: its own space to the output's, and its rectangle in its own space.
struct Placement {
    Mat4 matrix;
    Rect rect;
};

/// A point of the output's plane in an element's own space; none when the matrix flattens it.
std::optional<Vec2> OutputToLocal(const Mat4& matrix, const Vec2& point);

/// The placement of any object under a canvas; a root's rectangle when it is under none.
Placement PlaceInCanvas(const Object& object);
/// The placement of a child, given its parent's.
Placement PlaceChild(const Object& child, const Placement& parent);
/// The same, given the child's parts and, under a grid, its cell in the parent's space.
Placement PlaceChild(const Object& child, const UiParts& parts, const Placement& parent,
                     const std::optional<Rect>& cell);

}  // namespace veil
