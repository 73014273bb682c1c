#include <fmt/core.h>

#include "bake/Job.h"
#include "bake/effects/Effects.h"
#include "bake/figure/Characters.h"
#include "bake/rooms/Rooms.h"
#include "bake/sound/Sounds.h"
#include "bake/sprites/Sprites.h"

namespace {

namespace fs = std::filesystem;
using namespace veil::bake;

/// The ad settings of the build: the mediation's key and ad units. The file in the sources holds
/// placeholders; a build for the stores names its own file, kept out of the sources.
constexpr const char* AdSettings = "AdConfig.json";

std::vector<Job> CopyJobs(const fs::path& source) {
    std::vector<Job> jobs;
    const fs::path adSettings = VEILSKIN_AD_CONFIG;
    for (const fs::path& file : FilesIn(source / "settings")) {
        const fs::path output = file.lexically_relative(source / "settings");
        const bool replaced = output == AdSettings && !adSettings.empty();
        jobs.push_back(CopyJob(replaced ? adSettings : file, output));
    }
    return jobs;
}

/// The slowest kinds come first, so that the quick ones fill the cores around them.
std::vector<Job> AllJobs(const fs::path& source) {
    std::vector<Job> jobs;
    const auto add = [&](const std::vector<Job>& more) {
        jobs.insert(jobs.end(), more.begin(), more.end());
    };
    add(RoomJobs(source));
    add(CharacterJobs(source));
    add(SoundJobs(source));
    add(EffectJobs(source));
    add(SpriteJobs(source));
    add(CopyJobs(source));
    return jobs;
}

int Bake(const fs::path& source, const fs::path& output) {
    if (!fs::is_directory(source)) throw std::runtime_error(source.string() + ": no such folder");
    fs::create_directories(output);
    const fs::path stamps = fs::canonical(output).string() + "-stamps";
    const BakeReport report = RunJobs(AllJobs(source), {output, stamps, "/proc/self/exe"});
    for (const std::string& mistake : report.mistakes) fmt::print(stderr, "{}\n", mistake);
    if (report.baked > 0) fmt::print("Baked {} assets\n", report.baked);
    return report.mistakes.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: bake SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    try {
        return Bake(argv[1], argv[2]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
