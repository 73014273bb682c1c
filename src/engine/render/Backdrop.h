#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace veil {

/// What a camera that clears to the sky shows where nothing was drawn, in colours of its own: a
/// sky that pales toward the horizon and, below it, a level ground that fades into the horizon's
/// colour with distance. The ground is only painted behind everything, so nothing stands on it.
struct Backdrop {
    Color sky{0.78f, 0.84f, 0.93f, 1};  ///< sRGB, straight up.
    Color horizon{0.72f, 0.70f, 0.68f, 1};
    Color ground{0.47f, 0.42f, 0.38f, 1};  ///< Near the camera.
    float groundHeight = 0;                ///< World units; seen from above only.
    float fadeDistance = 400;              ///< World units at which the ground is all horizon.
    /// A soft shade on the ground round a box that stands on it, seen from above, so that the
    /// box looks set down rather than floating: its middle and half size in world x and z.
    Vec2 shadeCentre{0, 0};
    Vec2 shadeHalfSize{0, 0};     ///< 0 for no shade.
    float shadeSoftness = 12;     ///< World units in which the shade falls to a third.
    float shadeStrength = 0.35f;  ///< The share of the ground's colour it takes at the box.
};

}  // namespace veil
