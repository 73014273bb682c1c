#include "platform/FrameLoop.h"

#include <SDL.h>

#include "platform/EventPump.h"
#include "platform/Window.h"
#include "engine/scene/World.h"

namespace veil::platform {

namespace {

/// Without a display to wait for, frames are held to this many a second.
constexpr double PacedFramesPerSecond = 60;

}  // namespace

void RunFrames(Window& window, World& world) {
    EventPump events(window);
    const double tick = 1.0 / double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (events.Poll(world)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto realDt = static_cast<float>(double(now - last) * tick);
        last = now;

        world.Step(realDt);
        window.Swap();

        if (!window.Vsync()) {
            const double spent = double(SDL_GetPerformanceCounter() - now) * tick;
            const double left = 1.0 / PacedFramesPerSecond - spent;
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }
}

}  // namespace veil::platform
