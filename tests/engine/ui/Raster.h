// Draws canvas lists on the processor, so that tests can look at what an interface shows.
#pragma once

#include <span>

#include "engine/core/Picture.h"
#include "engine/render/DrawList.h"

namespace veil::test {

/// Draws overlay lists in order onto `picture`, blending by alpha as the device does. Textures
/// are sampled bilinearly; a mask keeps what lies over its texture's opaque half.
void Rasterise(const DrawList& list, Picture& picture);

/// The share of the pixels in a block whose colour is near `color`.
float Coverage(const Picture& picture, const Rect& block, const Color& color, float tolerance);

}  // namespace veil::test
