#pragma once

namespace veil {
class World;
}

namespace veil::platform {

class Window;

/// Plays the world in the window until the player closes it: events, a frame of the world, which
/// draws, then the swap.
void RunFrames(Window& window, World& world);

}  // namespace veil::platform
