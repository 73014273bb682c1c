#pragma once

#include <vector>

#include "engine/scene/System.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace veil {

/// A graphic under a screen point.
struct RaycastHit {
    Graphic* graphic = nullptr;
    Object* object = nullptr;
    Canvas* canvas = nullptr;
};

/// Turns the Input system's pointer changes into events for interface components.
///
/// Each finger is captured by what it went down on: its drags and release go there wherever the
/// finger moves. A press has zero movement. What is deactivated while held still gets its
/// release. Pointers meet overlay canvases that carry a GraphicRaycaster, highest sorting order
/// first, and within one the graphic drawn last first.
class EventSystem : public System {
public:
    /// Pixels a finger moves from its press before a drag begins.
    float dragThreshold = 10;

    void OnPointers() override;

    /// Every raycast target under the point, topmost first, into `hits`.
    void Raycast(const Vec2& screenPoint, std::vector<RaycastHit>& hits) const;
    /// The topmost raycast target's object under the point, if any.
    Object* FirstHit(const Vec2& screenPoint) const;
    /// What a pointer went down on and holds now, if anything.
    Object* PressedBy(int pointerId) const;
    /// Whether the pointer is over a raycast target.
    bool IsPointerOverUi(int pointerId) const;

private:
    struct Pointer {
        PointerEvent event;
        bool down = false;
        bool seen = false;  ///< Whether it has a position yet.
        Ref<Object> press;
        Ref<Object> click;  ///< What a release over the same thing would click.
        Ref<Object> drag;
        std::vector<Ref<Object>> hovered;
    };

    Pointer& Find(int id);
    void Down(Pointer& pointer, const Vec2& position);
    void Move(Pointer& pointer, const Vec2& position);
    void Up(Pointer& pointer);
    void Hover(Pointer& pointer, Object* hit);
    void ReleaseDeactivated(Pointer& pointer);
    PointerEvent& Fill(Pointer& pointer);

    std::vector<Pointer> _pointers;
    mutable std::vector<RaycastHit> _hits;
};

/// Marks a scene as having a source of interface events. Pointers reach the interface with or
/// without it; scene code looks for it before adding one.
class InputModule : public Component {
protected:
    void CopyTo(Object& copy) const override { copy.Add<InputModule>(); }
};

}  // namespace veil
