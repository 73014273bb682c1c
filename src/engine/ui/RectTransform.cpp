/*
 * Works out where interface elements lie. PlaceInCanvas climbs to the nearest canvas, then
 * PlaceChild applies each level's anchors or grid cell, pivot, rotation and scale on the way back
 * down. The rectangle and matrix queries repeat that climb on each call, so they reflect the
 * current fields. UiParts::Inspect sorts an object's components by kind for that step.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace veil {

void RectTransform::SetOffsetMin(const Vec2& offset) {
    const Vec2 change = offset - OffsetMin();
    sizeDelta -= change;
    // Moves the lower left edges and leaves the others: with pivot 0.5 and a change of 10, the
    // size drops by 10 and the pivot moves by 5, so the upper right stays put.
    anchoredPosition += change * (Vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(const Vec2& offset) {
    const Vec2 change = offset - OffsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    // Each setter keeps the opposite edges in place, so the second does not disturb the first.
    SetOffsetMin({inset, inset});
    SetOffsetMax({-inset, -inset});
}

void RectTransform::CopyTo(Object& copy) const {
    auto& rect = copy.Add<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = anchoredPosition;
    rect.sizeDelta = sizeDelta;
}

Rect RectTransform::LocalRect() const { return PlaceInCanvas(Owner()).rect; }

Mat4 RectTransform::OutputMatrix() const { return PlaceInCanvas(Owner()).matrix; }

Canvas* RectTransform::GetCanvas() const { return Owner().GetInParents<Canvas>(); }

namespace {

/// The screen's bounding box of a rectangle of an element's own space.
Rect OnScreen(const Mat4& matrix, const Rect& local) {
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max())};
    // Under rotation any corner can be the extreme one, so all four are tested. The box starts
    // inside out so that the first corner sets both ends.
    for (const Vec2& corner :
         {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const Vec2 point = TransformPoint(matrix, Vec3(corner, 0));
        bounds.min = glm::min(bounds.min, point);
        bounds.max = glm::max(bounds.max, point);
    }
    return bounds;
}

}  // namespace

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsOverlay()) return {};
    const Placement placement = PlaceInCanvas(Owner());
    return OnScreen(placement.matrix, placement.rect);
}

Rect RectTransform::DrawnScreenRect() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsOverlay()) return {};
    const Placement placement = PlaceInCanvas(Owner());
    const Image* image = Owner().Get<Image>();
    // Differs from ScreenRect when an image keeps its sprite's aspect and so covers less than its
    // rectangle.
    return OnScreen(placement.matrix, image ? image->DrawnRect(placement.rect) : placement.rect);
}

std::optional<Vec2> RectTransform::ScreenToLocal(const Vec2& screenPoint) const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsOverlay()) return std::nullopt;
    return OutputToLocal(OutputMatrix(), screenPoint);
}

std::optional<Vec2> OutputToLocal(const Mat4& matrix, const Vec2& point) {
    // The element's own axes, as seen in the output's plane.
    const glm::mat2 axes{Vec2(matrix[0]), Vec2(matrix[1])};
    // An element scaled to nothing or seen edge-on has no single local point for a point of the
    // output.
    if (std::abs(glm::determinant(axes)) < 1e-12f) return std::nullopt;
    // With scale 2 and origin (100, 50), the point (120, 60) becomes (10, 5).
    return glm::inverse(axes) * (point - Vec2(matrix[3]));
}

Placement PlaceInCanvas(const Object& object) {
    if (const Canvas* canvas = object.Get<Canvas>()) return canvas->RootPlacement();
    // With no canvas above, the climb ends at the root with a default placement.
    if (!object.Parent()) return {};
    return PlaceChild(object, PlaceInCanvas(*object.Parent()));
}

Placement PlaceChild(const Object& child, const Placement& parent) {
    // Reused between calls to spare allocations; its contents matter only during Inspect.
    static thread_local std::vector<UiComponent*> scratch;
    UiParts parts;
    parts.Inspect(child, scratch);
    const GridLayoutGroup* grid = child.Parent() ? child.Parent()->Get<GridLayoutGroup>() : nullptr;
    const std::optional<Rect> cell =
        grid && grid->Enabled() && parts.rect ? grid->CellOf(child, parent.rect) : std::nullopt;
    return PlaceChild(child, parts, parent, cell);
}

Placement PlaceChild(const Object& child, const UiParts& parts, const Placement& parent,
                     const std::optional<Rect>& cell) {
    if (parts.canvas) return parts.canvas->RootPlacement();
    const RectTransform* rt = parts.rect;
    // An object without a rectangle passes its parent's placement on, and its own rotation and
    // scale play no part.
    if (!rt) return parent;

    Vec2 size;
    Vec2 pivotPosition;
    if (cell) {
        size = cell->Size();
        pivotPosition = cell->min + size * rt->pivot;
    } else {
        // Anchors are fractions of the parent's rectangle. In a parent spanning -100..100, anchors
        // 0 and 1 with sizeDelta -20 and pivot 0.5 give size 180 around 0, so -90..90.
        const Vec2 anchorMin = parent.rect.min + rt->anchorMin * parent.rect.Size();
        const Vec2 anchorMax = parent.rect.min + rt->anchorMax * parent.rect.Size();
        size = anchorMax - anchorMin + rt->sizeDelta;
        pivotPosition = anchorMin + (anchorMax - anchorMin) * rt->pivot + rt->anchoredPosition;
    }
    const Mat4 local = Compose(Vec3(pivotPosition, 0), child.LocalRotation(), child.LocalScale());
    // The pivot is the origin of the element's space, so rotation and scale act about it and the
    // rectangle is measured from it.
    return {parent.matrix * local, {-size * rt->pivot, size * (Vec2(1) - rt->pivot)}};
}

void UiParts::Inspect(const Object& object, std::vector<UiComponent*>& scratch) {
    *this = {.graphics = std::move(graphics)};
    // The assignment above resets the other members but carries this vector over to keep its
    // memory, so its old entries are dropped here.
    graphics.clear();
    scratch.clear();
    object.Collect(scratch);
    // The first component of a kind wins, while graphics are all kept in the order collected. The
    // casts rely on UiKind naming the real type.
    for (UiComponent* component : scratch) {
        switch (component->UiKind()) {
            case UiComponent::Kind::Rect:
                if (!rect) rect = static_cast<RectTransform*>(component);
                break;
            case UiComponent::Kind::Canvas:
                if (!canvas) canvas = static_cast<Canvas*>(component);
                break;
            case UiComponent::Kind::Mask:
                if (!mask) mask = static_cast<Mask*>(component);
                break;
            case UiComponent::Kind::Grid:
                if (!grid) grid = static_cast<GridLayoutGroup*>(component);
                break;
            case UiComponent::Kind::Graphic:
                graphics.push_back(static_cast<Graphic*>(component));
                break;
        }
    }
}

}  // namespace veil
