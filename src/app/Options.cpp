/*
 * Turns the command line into an Options value or an exit code. The window size arrives as text,
 * so ParseOptions runs it through ParseSize once CLI11 has parsed the rest, and a bad size returns
 * 2 like any other parse error.
 */
#include "app/Options.h"

#include <regex>

#include <CLI/CLI.hpp>

namespace veil::app {

std::optional<glm::ivec2> ParseSize(const std::string& text) {
    static const std::regex form(R"((\d{1,5})x(\d{1,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, form)) return std::nullopt;
    // The pattern allows five digits at most, so stoi cannot overflow; 99999 gets this far and is
    // turned down by the range check.
    const glm::ivec2 size{std::stoi(match[1]), std::stoi(match[2])};
    if (size.x < 320 || size.y < 180 || size.x > 16384 || size.y > 16384) return std::nullopt;
    return size;
}

std::variant<Options, int> ParseOptions(int argc, char** argv) {
    CLI::App cli{"Veilskin: hide, paint yourself into the room, and seek.", "veilskin"};
    Options options;
    std::string size = "1280x720";
    cli.add_option("--data", options.dataFolder,
                   "Folder for settings and saved games (default $XDG_DATA_HOME/veilskin)");
    cli.add_option("--size", size, "Window size in pixels, WxH (default 1280x720)");
    cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    cli.add_option("--scene", options.scene, "Scene to open with (default Startup)");
    cli.set_version_flag("--version", std::string("veilskin ") + VEILSKIN_VERSION);
    // Help and version requests are ParseErrors too in CLI11, so their handlers come first;
    // otherwise --help would return 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& asked) {
        return cli.exit(asked);
    } catch (const CLI::CallForVersion& asked) {
        return cli.exit(asked);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "veilskin: {} (see --help)\n", error.what());
        return 2;
    }
    const auto parsed = ParseSize(size);
    if (!parsed) {
        fmt::print(stderr, "veilskin: --size takes WIDTHxHEIGHT, such as 1280x720, not '{}'\n",
                   size);
        return 2;
    }
    options.size = *parsed;
    return options;
}

}  // namespace veil::app
