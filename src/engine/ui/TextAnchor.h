#pragma once

namespace veil {

/// A corner, an edge's middle or the centre of a rectangle: where text or a layout's block sits.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Its place as fractions of the rectangle from the lower left: 0, 0.5 or 1 on each axis.
constexpr float AnchorX(TextAnchor anchor) { return static_cast<int>(anchor) % 3 * 0.5f; }
constexpr float AnchorY(TextAnchor anchor) { return 1.0f - static_cast<int>(anchor) / 3 * 0.5f; }

}  // namespace veil
