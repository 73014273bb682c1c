/*
 * Measures the panel as it now lies on screen, works out how far it would reach at a scale of 1,
 * and sets the scale at which it ends beside the body.
 */
#include "game/paint/PanelFit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace veil {

void PanelFit::OnCreate() { _authoredScale = Owner().LocalScale().x; }

void PanelFit::Fit() {
    auto* rect = Owner().Get<RectTransform>();
    if (!rect || !Owner().Active()) return;
    const float scale = std::max(Owner().LocalScale().x, 0.001f);
    const Rect onScreen = rect->ScreenRect();
    if (onScreen.Size().x <= 0) return;
    const float pivot = onScreen.min.x + onScreen.Size().x * rect->pivot.x;
    // Pixels from the pivot to the inner edge, at a scale of 1, and room for them.
    const Vec2 screen = ScreenSize();
    const float middle = screen.x * 0.5f, clearance = bodyHalfWidth * screen.y;
    const bool left = pivot < middle;
    // Dividing by the current scale undoes the last fit, so repeated calls settle instead of
    // shrinking further.
    const float reach = (left ? onScreen.max.x - pivot : pivot - onScreen.min.x) / scale;
    const float room = left ? middle - clearance - pivot : pivot - middle - clearance;
    if (reach <= 0.5f) return;
    // On a screen of 1000 × 2000 with the pivot at 30, room is 500 - 160 - 30 = 310; a reach of
    // 400 then wants 0.775.
    const float wanted = std::clamp(room / reach, smallestShare * _authoredScale, _authoredScale);
    if (std::abs(wanted - Owner().LocalScale().x) > 0.0001f) Owner().SetLocalScale(Vec3(wanted));
}

}  // namespace veil
