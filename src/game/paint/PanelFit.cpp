#include "game/paint/PanelFit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace veil {

void PanelFit::OnCreate() { _authoredScale = Owner().LocalScale().x; }

void PanelFit::Fit() {
    auto* rect = Owner().Get<RectTransform>();
    if (!rect || !Owner().Active() || rect->pivot.x >= 0.999f) return;
    const float scale = Owner().LocalScale().x;
    const Rect onScreen = rect->ScreenRect();
    const float width = onScreen.Size().x / std::max(scale, 0.001f);  // In pixels at a scale of 1.
    if (width <= 0) return;
    const float pivot = onScreen.min.x + onScreen.Size().x * rect->pivot.x;
    const Vec2 screen = ScreenSize();
    const float clear = screen.x * 0.5f - bodyHalfWidth * screen.y;
    const float fits = (clear - pivot) / (width * (1 - rect->pivot.x));
    const float wanted = std::clamp(fits, smallestShare * _authoredScale, _authoredScale);
    if (std::abs(wanted - scale) > 0.0001f) Owner().SetLocalScale(Vec3(wanted));
}

}  // namespace veil
