// Pictures that the paint panel draws for itself, so that it works without authored art. All are
// at 100 texels a unit, pivoted at their centre, and cover their whole texture.
#pragma once

#include <functional>
#include <memory>

#include "engine/ui/Sprite.h"

namespace veil::PaintSprites {

/// A white ring from `inner` of the radius out to the rim, soft at both edges.
std::shared_ptr<Sprite> MakeRing(int size, float inner);
/// Hue round the centre (red to the right, growing counter-clockwise) and saturation from the
/// centre out, at full value.
std::shared_ptr<Sprite> MakeWheel(int size);
/// 64 × 1: texel i is f(i / 63), opaque.
std::shared_ptr<Sprite> GradSprite(const std::function<Color(float)>& f);
/// A sprite over the whole of a texture.
std::shared_ptr<Sprite> Over(std::shared_ptr<Texture> texture);

}  // namespace veil::PaintSprites
