#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace veil {

/// Relays a control's pointer events to callbacks that the code building it sets. Press and drag
/// both go to `cb`; an unset callback ignores its event.
class UIDrag : public Component,
               public PointerDownHandler,
               public DragHandler,
               public PointerMoveHandler,
               public PointerUpHandler,
               public PointerExitHandler {
public:
    using Callback = std::function<void(const PointerEvent&)>;

    Callback cb;
    Callback onMove;
    Callback onUp;
    Callback onExit;

    void OnPointerDown(const PointerEvent& event) override { Call(cb, event); }
    void OnDrag(const PointerEvent& event) override { Call(cb, event); }
    void OnPointerMove(const PointerEvent& event) override { Call(onMove, event); }
    void OnPointerUp(const PointerEvent& event) override { Call(onUp, event); }
    void OnPointerExit(const PointerEvent& event) override { Call(onExit, event); }

private:
    static void Call(const Callback& callback, const PointerEvent& event) {
        if (callback) callback(event);
    }
};

}  // namespace veil
