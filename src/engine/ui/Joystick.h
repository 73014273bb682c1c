#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace veil {

struct Sprite;

/// An analogue stick on the screen: a finger on its area drags the knob within the base. While no
/// finger holds it, the arrow keys stand in. It lets go when it is hidden.
///
/// The component's object is the touch area and needs a raycast target graphic; `background` is
/// the base and `handle` the knob, a child of the base.
class Joystick : public Component,
                 public PointerDownHandler,
                 public DragHandler,
                 public PointerUpHandler {
public:
    enum class Mode {
        Fixed,     ///< The base stays where it is.
        Floating,  ///< The base jumps to where the finger comes down.
        Dynamic,   ///< As floating, and the base follows a finger that pulls past its rim.
    };

    Mode mode = Mode::Fixed;
    float handleRange = 1;  ///< How far the knob travels, as a share of the base's radius.
    float deadZone = 0;     ///< Deflections below this read as none, 0..1.
    /// Unset, the child "Base" serves, and its child "Knob" as the handle.
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    /// The deflection, x right and y up, of length at most 1.
    Vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    /// Whether a finger holds it.
    bool Held() const { return _finger.has_value(); }
    /// The screen point that gives a deflection, for driving it as a finger would.
    Vec2 ScreenPointFor(const Vec2& deflection) const;

    /// A joystick under `parent` with its base and knob, `size` units across, its base at
    /// `position` from the lower left corner.
    static Joystick& Build(Object& parent, std::shared_ptr<const Sprite> base,
                           std::shared_ptr<const Sprite> knob, const Vec2& position, float size);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void CopyTo(Object& copy) const override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate(float dt) override;
    void Follow(const Vec2& screenPoint);
    void Release();
    void ShowKnob(const Vec2& deflection);

    std::optional<int> _finger;
    Vec2 _input;
    Vec2 _restPosition;
};

}  // namespace veil
