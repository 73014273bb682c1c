// The playtest driver's command line: commands on standard input, answers on standard output.
#include <iostream>

#include <CLI/CLI.hpp>

#include "Driver.h"
#include "app/Options.h"
#include "platform/gl/GlDrawing.h"
#include "platform/gl/OffscreenContext.h"

namespace veil::playtest {

namespace {

// Answers commands until the input ends. A failed command does not stop the loop; it shows in the
// exit code, 1 instead of 0.
int Play(const Driver::Options& options, bool render) {
    // The context outlives the driver, whose world draws with it to the end.
    std::unique_ptr<OffscreenContext> context;
    // Stays empty without --render, which leaves the driver on its null device.
    Driver::Drawing drawing;
    if (render) {
        std::string whyNot;
        context = OffscreenContext::Open(options.size, &whyNot);
        if (!context) throw FatalError("--render found no OpenGL ES 3.0: " + whyNot);
        drawing = gl::InstallGlDrawing;
    }
    Driver driver(options, drawing);
    for (std::string line; std::getline(std::cin, line);) {
        // A blank line gets no answer, nor does one that holds just the "\r" of a Windows line
        // ending.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The flush of std::endl matters when a program drives this through a pipe: it can read an
        // answer before it sends the next command.
        std::cout << driver.Run(line).dump() << std::endl;
    }
    return driver.AnyFailed() ? 1 : 0;
}

}  // namespace

}  // namespace veil::playtest

int main(int argc, char** argv) {
    CLI::App cli{"Plays the game's scenes without a window, by commands on standard input.",
                 "playtest"};
    veil::playtest::Driver::Options options;
    std::string size = "1280x720";
    bool render = false;
    cli.add_option("--seed", options.seed, "Seed of the run (default 1)");
    cli.add_option("--data", options.dataFolder, "Data folder (default a fresh temporary one)");
    cli.add_option("--size", size, "Screen size in pixels, WxH (default 1280x720)");
    cli.add_option("--scene", options.scene, "Scene to start in (default Startup)");
    cli.add_flag("--render", render, "Draw off screen, for shot and time");
    // The check refuses a given 0, while the default of 0 stands when the option is absent.
    cli.add_option("--slow-clock", options.slowClockMs,
                   "Play as on a slow device: every read of the real clock moves it on by MS "
                   "milliseconds, and the run still repeats (default: the real clock moves with "
                   "the frames alone)")
        ->option_text("MS")
        ->check(CLI::PositiveNumber);
    try {
        // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
        // would be reported as an error and exit with 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& asked) {
        return cli.exit(asked);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "playtest: {} (see --help)\n", error.what());
        return 2;
    }
    // A malformed size exits with 2 like any other bad command line, before a context or a world
    // is made; 1 is for failures once play begins.
    const auto parsed = veil::app::ParseSize(size);
    if (!parsed) {
        fmt::print(stderr, "playtest: --size takes WIDTHxHEIGHT, such as 1280x720, not '{}'\n",
                   size);
        return 2;
    }
    options.size = *parsed;
    try {
        return veil::playtest::Play(options, render);
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
        return 1;
    }
}
