/*
 * Opens a hidden SDL window with a GLES 3.0 context and tears both down again. Open goes from the
 * video subsystem to the GL attributes, the window and the context. A failure to get video, window
 * or context returns null, with SDL's error text added to the reason.
 */
#include "platform/gl/OffscreenContext.h"

#include <cstdlib>

#include <SDL.h>

namespace veil {

std::unique_ptr<OffscreenContext> OffscreenContext::Open(glm::ivec2 size, std::string* whyNot) {
    const auto fail = [&](const char* what) {
        if (whyNot) *whyNot = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // Only a default: whoever runs this may ask for a real display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<OffscreenContext> made(new OffscreenContext);
    SDL_Window* window =
        SDL_CreateWindow("veilskin", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x,
                         size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // The destructor quits video only when a window is stored, so this path must quit it itself.
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no window");
    }
    // Stored before the context is made, so that if that fails the destructor still destroys the
    // window.
    made->_window = window;
    made->_context = SDL_GL_CreateContext(window);
    if (!made->_context) return fail("no GLES 3.0 context");
    SDL_GL_MakeCurrent(window, made->_context);
    made->_size = size;
    return made;
}

OffscreenContext::~OffscreenContext() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

}  // namespace veil
