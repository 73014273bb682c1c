// The soak: many matches of seeded random touches, with a report of what was seen.
#include <iostream>

#include <CLI/CLI.hpp>

#include "Soak.h"
#include "engine/core/Log.h"

// Exits with 0 when the report passed, and with 1 after a fault or a FatalError, so a script can
// tell the outcome from the code alone.
int main(int argc, char** argv) {
    CLI::App cli{"Plays many matches with seeded random touches and checks the game as it goes.",
                 "soak"};
    // CLI11 writes a bound field only when its option is given, so the initial values here are the
    // defaults in force.
    veil::soak::Options options;
    bool quiet = false;
    cli.add_option("--matches", options.matches, "Matches to play (default 200)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the touches and the settings (default 1)");
    cli.add_option("--per-start", options.matchesPerStart,
                   "Matches between two starts of the game (default 25)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--data", options.dataFolder, "Data folder (default a fresh temporary one)");
    cli.add_option("--hang", options.hangSeconds,
                   "Wall seconds after which a command counts as hung (default 300)");
    cli.add_option("--slow-clock", options.slowClockMs,
                   "Play as on a slow device: every read of the real clock moves it on by MS "
                   "milliseconds (default: the real clock moves with the frames alone)")
        ->option_text("MS")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--quiet", quiet, "Print only the report");
    // Returns from main by itself after --help or a bad argument, so nothing below runs on
    // half-read options.
    CLI11_PARSE(cli, argc, argv);

    // A null progress stream is what keeps Run silent between matches; the report below is printed
    // either way.
    if (!quiet) options.progress = &std::cout;
    try {
        const veil::soak::Report report = veil::soak::Run(options);
        std::cout << report.Summary();
        if (!report.Passed()) {
            // The seed alone does not repeat a run. Each start seeds its touches from the seed and
            // its own index, and --per-start decides which start a match falls in: with 25, the
            // 30th match belongs to the second start.
            std::cout << fmt::format("repeat with: soak --seed {} --matches {} --per-start {}{}\n",
                                     options.seed, options.matches, options.matchesPerStart,
                                     options.slowClockMs > 0
                                         ? fmt::format(" --slow-clock {}", options.slowClockMs)
                                         : "");
        }
        return report.Passed() ? 0 : 1;
    } catch (const veil::FatalError& error) {
        std::cerr << "soak: " << error.what() << '\n';
        return 1;
    }
}
