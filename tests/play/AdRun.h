// The real game from its launch, with the remote values and the stand-in services' behaviour that
// a test chooses, played by touch, and what a player does about a stand-in ad.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Driver.h"

namespace veil::playtest {

class AdRun {
public:
    struct Setup {
        std::string remote;    ///< remote_config.json; empty for none, so that the fetch fails.
        std::string services;  ///< services.json; empty for the stand-ins' defaults.
        std::uint64_t seed = 5;
        std::filesystem::path data;  ///< A folder that outlives the run; empty for a fresh one.
        double slowClockMs = 0;      ///< As the driver's option.
    };

    explicit AdRun(const Setup& setup);
    ~AdRun();
    AdRun(const AdRun&) = delete;
    AdRun& operator=(const AdRun&) = delete;

    /// One command, expected to succeed; its log lines are kept.
    Json Ask(const std::string& line);
    /// An object by its name or the tail of its path is active.
    static bool Active(const std::string& name);
    /// Frames until `test` holds; false once `seconds` of frames have run without it.
    template <class Test>
    bool Until(const Test& test, float seconds) {
        for (float waited = 0; waited < seconds; waited += Driver::FrameSeconds) {
            if (test()) return true;
            Ask("wait 0");
        }
        return test();
    }
    /// From the start-up to the home screen, closing the start-up's ad if one comes.
    bool Launch();
    /// From home through the character and map pop-ups and the lobby into a match on the map
    /// of that index, paid or not; false when the match did not start.
    bool EnterMatch(bool seek, int map = 0);
    /// Home to the open map pop-up.
    bool OpenMaps(bool seek);

    /// What the full-screen card says: its title and the line that names the service.
    std::string CardTitle();
    std::string CardFrom();
    /// Keeps the card up until its reward, then closes it.
    void Watch();
    /// Closes the card a second into its countdown, then waits past the countdown's end.
    void CloseEarly();

    /// Log lines so far that hold `text`.
    int Logged(const std::string& text) const;
    /// Analytics records of this run by that name.
    static int Events(const std::string& name);
    /// Game seconds.
    static double Now();

    std::unique_ptr<Driver> driver;

private:
    std::filesystem::path _ownFolder;
    std::vector<std::string> _log;
};

/// A data folder that outlives one run of the game.
struct KeptFolder {
    std::filesystem::path path;
    explicit KeptFolder(const std::string& name);
    ~KeptFolder();
};

}  // namespace veil::playtest
