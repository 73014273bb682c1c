#pragma once

#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace veil::platform {

/// The game's one window, with a current GLES 3.0 context made through EGL. Resizable and high-DPI;
/// with SDL_VIDEODRIVER=offscreen it needs no display.
class Window {
public:
    struct Options {
        glm::ivec2 size{1280, 720};  ///< Logical pixels; ignored in full screen.
        bool fullscreen = false;
        std::string title = "Veilskin";
        bool hidden = false;  ///< For drawing that nobody watches.
    };

    /// Throws FatalError, with a line a player can act on, when there is no display or no GLES 3.0.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size of what is drawn, in device pixels: larger than the window's on a high-DPI screen.
    glm::ivec2 DrawableSize() const;
    /// Shows the frame that was drawn. Waits for the display where it can.
    void Swap();
    std::uint32_t Id() const;
    SDL_Window* Handle() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace veil::platform
