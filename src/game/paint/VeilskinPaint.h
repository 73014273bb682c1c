#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace veil {

/// The hiding player's body paint: the canvas on the body materials and the tools that paint it.
class VeilskinPaint : public Component {
public:
    enum class Mode { Paint, Eyedrop, Erase };

    void CloseDrawing();
    /// White all over again.
    void ResetPaint();
    /// False before the canvas exists.
    bool TryGetAverageBodyColor(Color& avg) const;
    bool DrawingActive() const { return _drawingOn; }

private:
    bool _drawingOn = false;
};

}  // namespace veil
