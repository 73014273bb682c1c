/*
 * Turns one frame's pointer changes into press, release, click, drag, move, enter and exit calls
 * on interface components. OnPointers drives it: it first settles what was deactivated while held,
 * then plays the changes in order through Down, Move and Up, and last rechecks a mouse that
 * reported nothing. Down, Move and Up find the object under the pointer with FirstHit, climb its
 * parents with HandlerAbove to choose or confirm a target, and call handlers through Send. The
 * entries in _pointers carry the press, click, drag and hover targets between frames, as Refs
 * because handlers may destroy objects along the way.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Input.h"

namespace veil {

namespace {

/// The components of an object that take events of that kind: running ones, or for a release
/// owed after a deactivation, enabled ones.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(Object* object, bool runningOnly) {
    std::vector<Ref<Component>> found;
    if (!object) return found;
    std::vector<Handler*> handlers;
    object->Collect(handlers);
    for (Handler* handler : handlers) {
        // The handler interface need not derive from Component, so a cross-cast reaches the
        // component whose state decides; a handler that is no component is left out.
        auto* component = dynamic_cast<Component*>(handler);
        if (component && (runningOnly ? component->Running() : component->Enabled())) {
            found.emplace_back(component);
        }
    }
    return found;
}

/// Tells each of the object's handlers; true when there was one.
template <class Handler, class Call>
bool Send(Object* object, const Call& call, bool runningOnly = true) {
    const std::vector<Ref<Component>> handlers = HandlersOn<Handler>(object, runningOnly);
    // A handler may destroy the others.
    for (const Ref<Component>& component : handlers) {
        if (component) call(*dynamic_cast<Handler*>(component.Get()));
    }
    // Judged by the list taken before the calls, so it stays true even if the first handler
    // destroyed the rest.
    return !handlers.empty();
}

/// The object itself or its nearest parent that has a running handler of that kind.
template <class Handler>
Object* HandlerAbove(Object* object) {
    for (; object; object = object->Parent()) {
        if (!HandlersOn<Handler>(object, true).empty()) return object;
    }
    return nullptr;
}

}  // namespace

void EventSystem::OnPointers() {
    // Runs before the new changes, so that a press on a deactivated object has ended by the time
    // this frame's moves and releases arrive.
    for (Pointer& pointer : _pointers) ReleaseDeactivated(pointer);
    // A handler may feed the input, so the changes are copied first.
    const std::vector<Input::PointerChange> changes = Use<Input>().FrameChanges();
    for (const Input::PointerChange& change : changes) {
        // Looked up anew for each change, because Find may grow _pointers and move its elements.
        Pointer& pointer = Find(change.id);
        switch (change.kind) {
            case Input::PointerChange::Kind::Down:
                // A second Down without an Up between them first releases the old press, so its
                // target is not left held.
                if (pointer.down) Up(pointer);
                Down(pointer, change.position);
                break;
            case Input::PointerChange::Kind::Move: Move(pointer, change.position); break;
            case Input::PointerChange::Kind::Up:
                if (pointer.down) Up(pointer);
                break;
        }
    }
    // What lies under a mouse that stood still may have changed, as a screen opens or closes.
    const bool mouseMoved = std::ranges::any_of(
        changes, [](const Input::PointerChange& change) { return change.id == 0; });
    for (Pointer& pointer : _pointers) {
        // A mouse that has not reported yet has no position to test, hence the check of `seen`.
        if (pointer.event.pointerId == 0 && pointer.seen && !mouseMoved) {
            const Ref<Object> hit = FirstHit(pointer.event.position);
            pointer.event.pointerEnter = hit.Get();
            Hover(pointer, hit.Get());
        }
    }
    // Lifted fingers are forgotten; the mouse keeps hovering.
    std::erase_if(_pointers, [](const Pointer& pointer) {
        return !pointer.down && pointer.event.pointerId != 0;
    });
}

void EventSystem::Raycast(const Vec2& screenPoint, std::vector<RaycastHit>& hits) const {
    hits.clear();
    std::vector<Canvas*> canvases = Use<Canvases>().InDrawOrder();
    std::vector<RaycastHit> inCanvas;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const GraphicRaycaster* raycaster = (*canvas)->Get<GraphicRaycaster>();
        // Canvases without an enabled raycaster are skipped whole, so they let pointers through to
        // the canvases below.
        if (!(*canvas)->IsOverlay() || !raycaster || !raycaster->Enabled()) continue;
        inCanvas.clear();
        WalkCanvas(**canvas, [&](Graphic& graphic, const Placement& placement, const Clip& clip,
                                 bool /*drawn*/) {
            if (!graphic.raycastTarget) return;
            const auto inside = [&](const Placement& area) {
                // A matrix that gives no local point counts as a miss.
                const std::optional<Vec2> local = OutputToLocal(area.matrix, screenPoint);
                return local && area.rect.Contains(*local);
            };
            // The point must lie in the graphic and in each clip area around it, so the
            // clipped-off part of a scrolled item cannot be hit. With no clip areas all_of is true
            // and only the graphic's own rectangle counts.
            if (!inside(placement) || !std::ranges::all_of(clip.areas, inside)) return;
            inCanvas.push_back({&graphic, &graphic.Owner(), *canvas});
        });
        // The last drawn lies on top.
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
}

// The _hits buffer is shared by all calls and overwritten by each, which spares an allocation per
// query; nothing may hold on to its contents.
Object* EventSystem::FirstHit(const Vec2& screenPoint) const {
    Raycast(screenPoint, _hits);
    return _hits.empty() ? nullptr : _hits.front().object;
}

// Gives null while the pointer is still down if the press ended early, through a drag taken by
// another object or a deactivation.
Object* EventSystem::PressedBy(int pointerId) const {
    for (const Pointer& pointer : _pointers) {
        if (pointer.event.pointerId == pointerId && pointer.down) return pointer.press.Get();
    }
    return nullptr;
}

// Tests the last known position against the interface as it is now, not the stored hover chain. An
// id with no entry, such as a finger already lifted and forgotten, gives false.
bool EventSystem::IsPointerOverUi(int pointerId) const {
    for (const Pointer& pointer : _pointers) {
        if (pointer.event.pointerId == pointerId) return FirstHit(pointer.event.position);
    }
    return false;
}

EventSystem::Pointer& EventSystem::Find(int id) {
    for (Pointer& pointer : _pointers) {
        if (pointer.event.pointerId == id) return pointer;
    }
    Pointer& added = _pointers.emplace_back();
    added.event.pointerId = id;
    return added;
}

// Called afresh for each handler, so that each sees the press and drag targets as they stand at
// that moment.
PointerEvent& EventSystem::Fill(Pointer& pointer) {
    pointer.event.pointerPress = pointer.press.Get();
    pointer.event.pointerDrag = pointer.drag.Get();
    return pointer.event;
}

void EventSystem::Down(Pointer& pointer, const Vec2& position) {
    PointerEvent& event = pointer.event;
    event.position = event.pressPosition = position;
    event.delta = {};
    pointer.seen = true;
    event.dragging = false;
    event.eligibleForClick = true;
    pointer.down = true;
    // Cleared before Hover, so enter and exit handlers do not see the targets of an earlier press.
    pointer.press = pointer.drag = pointer.click = nullptr;

    const Ref<Object> hit = FirstHit(position);
    Hover(pointer, hit.Get());

    // The press goes to the nearest object that takes presses, else to the one that takes clicks.
    Object* press = HandlerAbove<PointerDownHandler>(hit.Get());
    pointer.click = HandlerAbove<PointerClickHandler>(hit.Get());
    pointer.drag = HandlerAbove<DragHandler>(hit.Get());
    // With a label inside a button that takes only clicks, no press handler is found and the
    // button itself becomes the press; it gets no OnPointerDown, but PressedBy reports it and Up
    // looks there for release handlers.
    pointer.press = press ? press : pointer.click.Get();
    event.pointerEnter = hit.Get();
    if (press) {
        Send<PointerDownHandler>(press,
                                 [&](PointerDownHandler& h) { h.OnPointerDown(Fill(pointer)); });
    }
}

void EventSystem::Move(Pointer& pointer, const Vec2& position) {
    PointerEvent& event = pointer.event;
    // The first position has nothing to be measured from, so it counts as no movement.
    event.delta = pointer.seen ? position - event.position : Vec2{};
    event.position = position;
    pointer.seen = true;
    const Ref<Object> hit = FirstHit(position);
    event.pointerEnter = hit.Get();
    Hover(pointer, hit.Get());
    if (event.delta != Vec2{}) {
        // Move events go to the whole chain, from the object hit up to its root, and the loop
        // walks a copy so that it does not depend on the list staying unchanged while handlers
        // run.
        const std::vector<Ref<Object>> hovered = pointer.hovered;
        for (const Ref<Object>& object : hovered) {
            Send<PointerMoveHandler>(
                object.Get(), [&](PointerMoveHandler& h) { h.OnPointerMove(Fill(pointer)); });
        }
    }
    if (!pointer.down || !pointer.drag) return;

    // Measured from the press, not from the last position. With the threshold at 10, a press at
    // (100, 100) that moves to (106, 100) is no drag yet, and at (112, 100) it becomes one, since
    // 12 >= 10. Once set, `dragging` holds even if the pointer returns.
    if (!event.dragging && Length(position - event.pressPosition) >= dragThreshold) {
        event.dragging = true;
        Send<BeginDragHandler>(pointer.drag.Get(),
                               [&](BeginDragHandler& h) { h.OnBeginDrag(Fill(pointer)); });
        // A drag taken by something other than what was pressed ends the press.
        if (pointer.press && pointer.press.Get() != pointer.drag.Get()) {
            Object* press = pointer.press.Get();
            event.eligibleForClick = false;
            pointer.press = nullptr;
            Send<PointerUpHandler>(press,
                                   [&](PointerUpHandler& h) { h.OnPointerUp(Fill(pointer)); });
        }
    }
    // Tested separately, so the move that begins a drag also sends its first OnDrag. Its delta is
    // that last step alone: (6, 0) in the example above, not the 12 pixels since the press.
    if (event.dragging) {
        Send<DragHandler>(pointer.drag.Get(), [&](DragHandler& h) { h.OnDrag(Fill(pointer)); });
    }
}

void EventSystem::Up(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    event.delta = {};
    const Ref<Object> hit = FirstHit(event.position);
    event.pointerEnter = hit.Get();
    const Ref<Object> press = pointer.press;
    const Ref<Object> drag = pointer.drag;
    // Settled before any release handler runs, as one may change what lies under the pointer.
    // Climbing from the hit lets a release over a button's label still click the button. A drag by
    // the pressed object itself does not rule out the click.
    const bool clicked = event.eligibleForClick && pointer.click &&
                         HandlerAbove<PointerClickHandler>(hit.Get()) == pointer.click.Get();

    Send<PointerUpHandler>(press.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(Fill(pointer)); });
    if (clicked) {
        Send<PointerClickHandler>(pointer.click.Get(),
                                  [&](PointerClickHandler& h) { h.OnPointerClick(Fill(pointer)); });
    }
    if (event.dragging) {
        Send<EndDragHandler>(drag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(Fill(pointer)); });
    }
    // Reset only after the calls, so release, click and end-drag handlers still see the press, the
    // drag and the `dragging` flag.
    pointer.down = false;
    event.dragging = false;
    event.eligibleForClick = false;
    pointer.press = pointer.drag = pointer.click = nullptr;
    // A finger that lifts leaves whatever it was over; the mouse stays.
    if (event.pointerId != 0) Hover(pointer, nullptr);
}

void EventSystem::Hover(Pointer& pointer, Object* hit) {
    std::vector<Ref<Object>> chain;
    for (Object* at = hit; at; at = at->Parent()) chain.emplace_back(at);
    const auto contains = [](const std::vector<Ref<Object>>& list, Object* object) {
        return std::ranges::any_of(list,
                                   [&](const Ref<Object>& entry) { return entry.Get() == object; });
    };
    // The new chain is stored before any handler runs. Only the difference between the chains is
    // told: going from one button to another in the same panel, the first exits and the second
    // enters, while the panel hears nothing. Exits come before enters, and both run from the
    // innermost object outward.
    const std::vector<Ref<Object>> before = std::exchange(pointer.hovered, chain);
    for (const Ref<Object>& left : before) {
        if (left && !contains(chain, left.Get())) {
            Send<PointerExitHandler>(
                left.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(Fill(pointer)); });
        }
    }
    for (const Ref<Object>& entered : chain) {
        if (entered && !contains(before, entered.Get())) {
            Send<PointerEnterHandler>(
                entered.Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(Fill(pointer)); });
        }
    }
}

void EventSystem::ReleaseDeactivated(Pointer& pointer) {
    // These are dropped without an exit event. If one is active again under the pointer later,
    // Hover finds it missing from the old chain and sends it an enter.
    std::erase_if(pointer.hovered,
                  [](const Ref<Object>& object) { return !object || !object->Active(); });
    if (!pointer.down) return;
    PointerEvent& event = pointer.event;
    if (Object* press = pointer.press.Get(); press && !press->Active()) {
        // Cleared before the call, so that the later Up does not release the same object a second
        // time.
        pointer.press = pointer.click = nullptr;
        event.eligibleForClick = false;
        Send<PointerUpHandler>(
            press, [&](PointerUpHandler& h) { h.OnPointerUp(Fill(pointer)); }, false);
    }
    if (Object* drag = pointer.drag.Get(); drag && !drag->Active()) {
        pointer.drag = nullptr;
        // A drag target that never passed the threshold got no OnBeginDrag, so it gets no
        // OnEndDrag either.
        if (std::exchange(event.dragging, false)) {
            Send<EndDragHandler>(
                drag, [&](EndDragHandler& h) { h.OnEndDrag(Fill(pointer)); }, false);
        }
    }
}

}  // namespace veil
