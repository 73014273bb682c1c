#include "platform/FrameLoop.h"

#include <SDL.h>

#include "platform/EventPump.h"
#include "platform/Window.h"
#include "engine/scene/World.h"

namespace veil::platform {

namespace {

/// Frames a second when the display does not say.
constexpr int DefaultRefreshRate = 60;

/// The display's frames a second. A swap that waits for the display already keeps to it; one that
/// does not (a virtual display, a driver that ignores the swap interval) would spin without it.
double FramePeriod(const Window& window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window.Handle());
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
    const int rate = known && mode.refresh_rate > 0 ? mode.refresh_rate : DefaultRefreshRate;
    return 1.0 / rate;
}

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

        const double spent = double(SDL_GetPerformanceCounter() - now) * tick;
        const double left = FramePeriod(window) - spent;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
    }
}

}  // namespace veil::platform
