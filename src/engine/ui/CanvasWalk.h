// The walk over a canvas's tree that drawing, fingerprinting and pointer tests share.
#pragma once

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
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
        std::vector<Graphic*> graphics;

        void Walk(Object& object, const Placement& placement) {
            const Mask* mask = object.Get<Mask>();
            const bool masking = mask && mask->Enabled();
            graphics.clear();
            object.Collect(graphics);
            for (std::size_t i = 0; i < graphics.size(); ++i) {
                if (!graphics[i]->Enabled()) continue;
                visit(*graphics[i], placement, clip, !masking || mask->showMaskGraphic);
            }
            if (!masking) return WalkChildren(object, placement);

            const Clip outer = clip;
            clip.areas.push_back(placement);
            if (overlay) clip.draw = MaskOf(object, placement);
            WalkChildren(object, placement);
            clip = outer;
        }
        void WalkChildren(Object& object, const Placement& placement) {
            for (std::size_t i = 0; i < object.Children().size(); ++i) {
                Object& child = *object.Children()[i];
                if (!child.ActiveSelf() || child.Get<Canvas>()) continue;
                Walk(child, PlaceChild(child, placement));
            }
        }
    };
    Walker walker{visit, canvas.IsOverlay(), {}, {}};
    walker.Walk(canvas.Owner(), canvas.RootPlacement());
}

}  // namespace veil
