#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

namespace veil::app {

/// What the command line asks of the game.
struct Options {
    std::filesystem::path dataFolder;  ///< Empty for the default.
    glm::ivec2 size{1280, 720};        ///< Window pixels.
    bool fullscreen = false;
    std::string scene;  ///< Empty for the first scene.
};

/// Parses the command line. Prints help or the version and returns the exit code 0 when asked for
/// them; prints one line and returns 2 for a bad command line.
std::variant<Options, int> ParseOptions(int argc, char** argv);

/// "1280x720" as a size; nothing for anything else.
std::optional<glm::ivec2> ParseSize(const std::string& text);

}  // namespace veil::app
