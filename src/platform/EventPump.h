#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Math.h"

union SDL_Event;

namespace veil {
class World;
class Input;
}  // namespace veil

namespace veil::platform {

class Window;

/// Takes the window's events to the world: the mouse as finger 0, touches as fingers from 1,
/// the wheel, WASD and the arrow keys for the joystick, the window's size, the focus, closing.
class EventPump {
public:
    explicit EventPump(Window& window) : _window(window) {}

    /// Handles what happened since the last call; false once the player closed the window.
    bool Poll(World& world);

private:
    void Handle(const SDL_Event& event, World& world, Input& input);
    /// A point in the window's own coordinates, from the top left, as screen pixels from the
    /// bottom left.
    Vec2 ToScreen(float x, float y) const;
    /// What is held down lets go, so that nothing sticks while another program has the focus.
    void ReleaseAll(Input& input);
    int FingerId(std::int64_t touchFinger);

    Window& _window;
    bool _mouseDown = false;
    std::map<std::int64_t, int> _fingers;  ///< SDL's finger ids to ours.
    std::uint32_t _keysDown = 0;           ///< One bit an Input::Key.
};

}  // namespace veil::platform
