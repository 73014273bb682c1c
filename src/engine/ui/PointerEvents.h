// What the event system tells interface components about fingers and the mouse.
#pragma once

#include "engine/core/Math.h"

namespace veil {

class Object;

/// One finger's or the mouse's event. Positions are screen pixels from the lower left. The
/// objects are valid during the call only.
struct PointerEvent {
    int pointerId = 0;  ///< The mouse is 0.
    Vec2 position;
    Vec2 delta;  ///< Since this pointer's last event; zero for a press.
    Vec2 pressPosition;
    Object* pointerPress = nullptr;  ///< What took the press, if anything.
    Object* pointerDrag = nullptr;   ///< What takes the drag, if anything.
    Object* pointerEnter = nullptr;  ///< The topmost object under the pointer.
    bool dragging = false;
    bool eligibleForClick = false;
};

// A component takes an event by deriving from its handler as well as from Component. Only
// running components are told, apart from the release owed to one that was deactivated while
// held.

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};
/// Told when the finger that pressed it lifts, wherever the finger is then.
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};
/// Pressed and released over the same object, with no drag taken elsewhere between.
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};
/// Every movement of the finger that pressed it, once it has moved past the drag threshold.
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};
/// Every movement of a pointer over it, pressed or not.
struct PointerMoveHandler {
    virtual ~PointerMoveHandler() = default;
    virtual void OnPointerMove(const PointerEvent& event) = 0;
};
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};
/// The pointer left it, or the finger over it lifted.
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

}  // namespace veil
