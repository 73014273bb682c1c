#include "platform/EventPump.h"

#include <SDL.h>

#include "platform/Window.h"
#include "engine/scene/World.h"

namespace veil::platform {

bool EventPump::Poll(World& world) {
    bool open = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.Suspend();
                break;
            case SDL_APP_WILLENTERBACKGROUND: world.Suspend(); break;
            default: break;
        }
    }
    // Read every time, since a high-DPI move changes the pixels without a resize event.
    world.screenSize = _window.DrawableSize();
    return open;
}

}  // namespace veil::platform
