#pragma once

namespace veil {
class World;
}

namespace veil::platform {

class Window;

/// Takes the window's events to the world: its size, the focus, and closing.
class EventPump {
public:
    explicit EventPump(Window& window) : _window(window) {}

    /// Handles what happened since the last call; false once the player closed the window.
    bool Poll(World& world);

private:
    Window& _window;
};

}  // namespace veil::platform
