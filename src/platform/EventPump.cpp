/*
 * Drains SDL's event queue once a frame and turns it into pointer, wheel and key calls on the
 * world's Input. Positions pass through ToScreen first, which flips the vertical axis and scales
 * to device pixels. The pump remembers which button, fingers and keys are down, so that ReleaseAll
 * can let go of exactly those when the focus is lost or the program goes to the background, before
 * the world is suspended.
 */
#include "platform/EventPump.h"

#include <SDL.h>

#include "platform/Window.h"
#include "engine/scene/World.h"
#include "engine/ui/Input.h"

namespace veil::platform {

namespace {

// Scancodes name places on the keyboard, not letters, so the WASD block keeps its shape on other
// layouts.
std::optional<Input::Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT: return Input::Key::Left;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT: return Input::Key::Right;
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP: return Input::Key::Up;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN: return Input::Key::Down;
        default: return std::nullopt;
    }
}

}  // namespace

bool EventPump::Poll(World& world) {
    Input& input = world.Use<Input>();
    bool open = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // The rest of the queue is still handled after a quit; only the return value tells the
        // caller to stop.
        if (event.type == SDL_QUIT) open = false;
        Handle(event, world, input);
    }
    // Read every time, since a move to another screen changes the pixels without a resize.
    world.screenSize = _window.DrawableSize();
    return open;
}

void EventPump::Handle(const SDL_Event& event, World& world, Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL_TOUCH_MOUSEID marks mouse events that SDL makes out of touches. Taking them
            // would press pointer 0 beside the finger that the touch events already report.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            _mouseDown = true;
            input.PointerDown(0, ToScreen(float(event.button.x), float(event.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here. Once ReleaseAll has let go, the real
            // button-up that follows finds the flag cleared and is dropped, so pointer 0 is not
            // released twice. The exchange comes last, so that another button's release leaves the
            // flag alone.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !std::exchange(_mouseDown, false)) {
                break;
            }
            // Moved first, since PointerUp takes no position and the release belongs where the
            // button came up.
            input.PointerMove(0, ToScreen(float(event.button.x), float(event.button.y)));
            input.PointerUp(0);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.PointerMove(0, ToScreen(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports the opposite sign, so 1.5 becomes -1.5 and both settings
            // mean the same to Input.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.Wheel(flip * event.wheel.preciseY);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are shares of the window.
            int width = 0, height = 0;
            SDL_GetWindowSize(_window.Handle(), &width, &height);
            const Vec2 at =
                ToScreen(event.tfinger.x * float(width), event.tfinger.y * float(height));
            const int id = FingerId(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                input.PointerDown(id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                input.PointerMove(id, at);
            } else {
                input.PointerMove(id, at);
                input.PointerUp(id);
                // Forgotten only after PointerUp has used the id, which is then free for the next
                // finger.
                _fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto key = KeyOf(event.key.keysym.scancode);
            // Key repeats are dropped, so holding a key gives one press.
            if (!key || event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            const std::uint32_t bit = 1u << static_cast<int>(*key);
            _keysDown = down ? _keysDown | bit : _keysDown & ~bit;
            input.SetKey(*key, down);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseAll(input);
                world.Suspend();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseAll(input);
            world.Suspend();
            break;
        default: break;
    }
}

Vec2 EventPump::ToScreen(float x, float y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window.Handle(), &width, &height);
    const glm::ivec2 pixels = _window.DrawableSize();
    // Window coordinates and pixels differ on a high-DPI screen. With a window of 1280 by 720 and
    // a drawable of 2560 by 1440, the point (100, 20) becomes (200, 1400). A size of zero gives a
    // scale of 1 instead of a division by zero.
    const Vec2 scale{width > 0 ? float(pixels.x) / float(width) : 1.0f,
                     height > 0 ? float(pixels.y) / float(height) : 1.0f};
    return {x * scale.x, (float(height) - y) * scale.y};
}

void EventPump::ReleaseAll(Input& input) {
    if (std::exchange(_mouseDown, false)) input.PointerUp(0);
    for (const auto& [sdlId, id] : _fingers) input.PointerUp(id);
    _fingers.clear();
    // Relies on the Input::Key values being 0 to 3; a further key needs a higher bound here, or it
    // would stay held.
    for (int key = 0; key < 4; ++key) {
        if (_keysDown & (1u << key)) input.SetKey(static_cast<Input::Key>(key), false);
    }
    _keysDown = 0;
}

int EventPump::FingerId(std::int64_t touchFinger) {
    if (const auto found = _fingers.find(touchFinger); found != _fingers.end())
        return found->second;
    // The lowest free id from 1, as a phone numbers its fingers.
    int id = 1;
    // With ids 1 and 3 in use the next finger gets 2.
    while (std::ranges::any_of(_fingers, [&](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    return _fingers[touchFinger] = id;
}

}  // namespace veil::platform
