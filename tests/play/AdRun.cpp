/*
 * Plays the game by sending text commands to a driver that works on a data folder prepared
 * beforehand. Commands go through one method, which expects success and keeps the log lines that
 * are later counted. The navigation helpers build on each other, from the home screen to the maps
 * to a match, and each expects the screen where the one before it ends. Screen checks read the
 * scene's objects directly, without a command.
 */
#include "AdRun.h"

#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "services/EventLog.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"

namespace veil::playtest {

AdRun::AdRun(const Setup& setup) {
    std::filesystem::path folder = setup.data;
    if (folder.empty()) {
        std::string pattern = std::filesystem::temp_directory_path() / "veilskin-ads-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern holds the real path afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        // Set only here, so the destructor never removes a folder that the caller passed in.
        folder = _ownFolder = pattern;
    }
    // An empty text writes nothing, so in a kept folder a file from an earlier run stays in force.
    if (!setup.remote.empty()) std::ofstream(folder / "remote_config.json") << setup.remote;
    if (!setup.services.empty()) std::ofstream(folder / "services.json") << setup.services;
    driver = std::make_unique<Driver>(Driver::Options{
        .seed = setup.seed, .dataFolder = folder, .slowClockMs = setup.slowClockMs});
}

AdRun::~AdRun() {
    // The driver saves into the folder as it shuts down.
    driver.reset();
    std::error_code ignored;
    if (!_ownFolder.empty()) std::filesystem::remove_all(_ownFolder, ignored);
}

Json AdRun::Ask(const std::string& line) {
    Json answer = driver->Run(line);
    // A refused command marks the test as failed but does not stop it.
    EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
    for (const auto& entry : answer["log"]) _log.push_back(entry.get<std::string>());
    return answer;
}

// The leading slash makes a path match whole names: "Canvas/BtnHide" does not find
// "HomeCanvas/BtnHide". Inactive objects are passed over, so one cannot mask an active namesake.
bool AdRun::Active(const std::string& name) {
    // As the driver reads names: the name itself, or the tail of a path.
    const std::string tail = "/" + name;
    const bool path = name.find('/') != std::string::npos;
    bool found = false;
    ForEachObject(Include::Inactive, [&](Object& object) {
        if (found || !object.Active()) return;
        found = path ? object.Path().ends_with(tail) || object.Path() == name : object.name == name;
    });
    return found;
}

bool AdRun::Launch() {
    return Until(
        [&] {
            if (Active("AdCard")) Ask("tap AdClose");
            return Active("HomeCanvas/BtnSeek");
        },
        20);
}

bool AdRun::OpenMaps(bool seek) {
    Ask(seek ? "tap HomeCanvas/BtnSeek" : "tap HomeCanvas/BtnHide");
    Ask("tap SelectPlayerCanvas/ButtonPlay");
    return Until([] { return Active("MapCanvas/ButtonPlay"); }, 5);
}

bool AdRun::EnterMatch(bool seek, int map) {
    if (!OpenMaps(seek)) return false;
    // The index counts from 0 and the buttons from 1, so index 1 taps Map2.
    Ask("tap MapCanvas/Panel/Map" + std::to_string(map + 1));
    Ask("tap MapCanvas/ButtonPlay");
    // Maps after the first must bring up an ad card at once, which is watched to its reward before
    // the match can start.
    if (map > 0) {
        if (!Active("AdCard")) return false;
        Watch();
    }
    return Until([] { return Active("Joystick"); }, 20);
}

std::string AdRun::CardTitle() {
    return Active("AdCard") ? Ask("get AdCard/Panel/Title")["text"].get<std::string>() : "";
}

std::string AdRun::CardFrom() {
    return Active("AdCard") ? Ask("get AdCard/Panel/From")["text"].get<std::string>() : "";
}

void AdRun::Watch() {
    Ask("until AdRewardEarned 10");
    Ask("tap AdClose");
    Ask("wait 0.1");
}

void AdRun::CloseEarly() {
    Ask("wait 1");
    EXPECT_FALSE(Active("AdRewardEarned"));
    Ask("tap AdClose");
    Ask("wait 4");
}

int AdRun::Logged(const std::string& text) const {
    // Counts lines, not occurrences, and only those returned through Ask.
    return static_cast<int>(std::ranges::count_if(
        _log, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

int AdRun::Events(const std::string& name) { return Use<EventLog>().Count(name); }

double AdRun::Now() { return Time().now; }

KeptFolder::KeptFolder(const std::string& name)
    : path(std::filesystem::temp_directory_path() /
           fmt::format("veilskin-ads-{}-{}", name, getpid())) {
    // The process id keeps parallel processes apart; clearing first gives a reused name an empty
    // folder.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

KeptFolder::~KeptFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace veil::playtest
