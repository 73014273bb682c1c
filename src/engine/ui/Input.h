#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/System.h"

namespace veil {

/// The state of fingers, mouse, wheel and arrow keys, fed by the platform between frames and
/// read by game code. Positions are screen pixels from the lower left; the mouse is finger 0.
/// What is fed takes effect at the start of the next frame.
class Input : public System {
public:
    enum class Key { Left, Right, Up, Down };

    /// A finger, or the mouse with its button down.
    struct Touch {
        int id = 0;
        Vec2 position;
        Vec2 pressPosition;
    };

    /// One change to a pointer, in the order fed.
    struct PointerChange {
        enum class Kind { Down, Move, Up };
        Kind kind = Kind::Move;
        int id = 0;
        Vec2 position;
    };

    // Fed by the platform.

    void PointerDown(int id, const Vec2& position);
    /// Also for a mouse that moves with no button down.
    void PointerMove(int id, const Vec2& position);
    void PointerUp(int id);
    /// Notches; positive scrolls away from the user.
    void Wheel(float notches) { _pendingWheel += notches; }
    /// WASD and the arrow keys, each pair mapped to one key.
    void SetKey(Key key, bool down);

    // Read by game code.

    /// The pointers held down, oldest press first.
    const std::vector<Touch>& Touches() const { return _touches; }
    /// Where a pointer was last seen, held down or not.
    std::optional<Vec2> PointerPosition(int id) const;
    /// This frame's notches.
    float WheelNotches() const { return _wheel; }
    /// -1..1 on each axis from the keys held this frame.
    Vec2 KeyAxis() const;
    bool MousePresent() const { return true; }

    /// This frame's pointer changes, for the event system.
    const std::vector<PointerChange>& FrameChanges() const { return _frameChanges; }

    void OnFrameStart(float realDt) override;

private:
    void Apply(const PointerChange& change);

    std::vector<PointerChange> _pending;
    std::vector<PointerChange> _frameChanges;
    std::vector<Touch> _touches;
    std::vector<std::pair<int, Vec2>> _lastSeen;
    float _pendingWheel = 0;
    float _wheel = 0;
    bool _pendingKeys[4] = {};
    bool _keys[4] = {};
};

}  // namespace veil
