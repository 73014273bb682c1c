// The walk over a canvas's tree that drawing, fingerprinting and pointer tests share.
#pragma once

#include <deque>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace veil {

/// The masks above an element.
struct Clip {
    std::optional<DrawList::Mask> draw;  ///< The innermost mask, on overlays.
    std::vector<Placement> areas;        ///< Each mask's rectangle; pointers must be in all.
};

/// Where a mask's texture lies on the screen, given the mask image's drawn rectangle.
std::optional<DrawList::Mask> MaskOf(const Object& object, const Placement& placement);

/// Calls `visit(graphic, placement, clip, drawn)` for each enabled graphic of the canvas, in
/// drawing order. `drawn` is false for a mask's image that is hidden.
template <class Visit>
void WalkCanvas(Canvas& canvas, const Visit& visit) {
    struct Walker {
        const Visit& visit;
        bool overlay;
        Clip clip;
        std::vector<UiComponent*> scratch;
        std::deque<UiParts> parts;  ///< One an level of the tree, kept for their buffers.

        UiParts& At(std::size_t depth) {
            while (parts.size() <= depth) parts.emplace_back();
            return parts[depth];
        }

        void Walk(Object& object, const UiParts& own, const Placement& placement,
                  std::size_t depth) {
            const bool masking = own.mask && own.mask->Enabled();
            for (Graphic* graphic : own.graphics) {
                if (graphic->Enabled()) {
                    visit(*graphic, placement, clip, !masking || own.mask->showMaskGraphic);
                }
            }
            if (!masking) return WalkChildren(object, own, placement, depth);

            const Clip outer = clip;
            clip.areas.push_back(placement);
            if (overlay) clip.draw = MaskOf(object, placement);
            WalkChildren(object, own, placement, depth);
            clip = outer;
        }

        void WalkChildren(Object& object, const UiParts& own, const Placement& placement,
                          std::size_t depth) {
            const GridLayoutGroup* grid = own.grid && own.grid->Enabled() ? own.grid : nullptr;
            int cells = 0;
            if (grid) {
                for (const Object* child : object.Children()) {
                    cells += child->ActiveSelf() && child->Get<RectTransform>() ? 1 : 0;
                }
            }
            int cell = 0;
            for (std::size_t i = 0; i < object.Children().size(); ++i) {
                Object& child = *object.Children()[i];
                if (!child.ActiveSelf()) continue;
                UiParts& childParts = At(depth + 1);
                childParts.Inspect(child, scratch);
                if (childParts.canvas) continue;
                std::optional<Rect> place;
                if (grid && childParts.rect) place = grid->CellAt(cell++, cells, placement.rect);
                Walk(child, childParts, PlaceChild(child, childParts, placement, place), depth + 1);
            }
        }
    };
    Walker walker{visit, canvas.IsOverlay(), {}, {}, {}};
    UiParts& root = walker.At(0);
    root.Inspect(canvas.Owner(), walker.scratch);
    walker.Walk(canvas.Owner(), root, canvas.RootPlacement(), 0);
}

}  // namespace veil
