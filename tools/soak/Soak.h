#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Fields.h"
#include "Watch.h"

namespace veil::soak {

/// How long and how hard to play.
struct Options {
    std::uint64_t seed = 1;
    int matches = 200;
    /// Matches between two starts of the game; each start has its own services.json and remote
    /// values, and all of them share one data folder.
    int matchesPerStart = 25;
    /// Empty for a temporary folder, removed after.
    std::filesystem::path dataFolder;
    /// Milliseconds that each read of the real clock moves it on, as on a slow device; 0 for the
    /// clock that moves with the frames alone.
    double slowClockMs = 0;
    /// Wall seconds that one command may take before the soak calls it a hang and aborts.
    float hangSeconds = 300;
    /// A line per match and per start; none when null.
    std::ostream* progress = nullptr;
    /// Every command with its answer, in order, for a replay to compare.
    std::function<void(const std::string& line, const playtest::Json& answer)> record;
};

/// What the soak saw.
struct Report {
    int starts = 0;
    int matches = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::uint64_t frames = 0;
    int commands = 0;
    int coinsEarned = 0;
    int doublings = 0;
    std::size_t peakObjects = 0;
    std::size_t peakResidentBytes = 0;
    std::vector<Sample> samples;              ///< Of every start, in order.
    std::vector<std::size_t> heapAfterStart;  ///< Bytes, once each start had shut down.
    std::map<std::string, int> rounds;        ///< Rounds started, by room and role.
    std::map<std::string, int> tapped;        ///< Taps by button.
    std::set<std::string> seen;               ///< Every button that was ever within reach.
    std::map<std::string, int> complaints;    ///< Warnings and errors, with their counts.
    std::vector<std::string> settings;        ///< Each start's settings, in a line.
    std::vector<std::string> faults;          ///< Each with where it was seen.

    bool Passed() const { return faults.empty(); }
    /// The figures as lines for a person.
    std::string Summary() const;
};

/// Plays the real game scenes from start-up through many matches with seeded random touches,
/// checking as it goes; stops at the first start with a fault.
Report Run(const Options& options);

}  // namespace veil::soak
