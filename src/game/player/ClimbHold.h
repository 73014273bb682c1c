#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace veil {

/// Relays the press and the release of a hold button to actions set by the code building it.
class ClimbHold : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    Action onDown;
    Action onUp;

    void OnPointerDown(const PointerEvent&) override {
        if (onDown) onDown();
    }
    void OnPointerUp(const PointerEvent&) override {
        if (onUp) onUp();
    }
};

}  // namespace veil
