// The game's figures against its targets: drawing, logic, round starts, launch, memory, build.
#include <thread>

#include <CLI/CLI.hpp>
#include <GLES3/gl3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "BareDraw.h"
#include "Difference.h"
#include "DrawingParts.h"
#include "Memory.h"
#include "Road.h"
#include "Table.h"
#include "scenes/Scenes.h"
#include "game/screens/SettingsUI.h"
#include "platform/Paths.h"
#include "platform/SdlAudioDevice.h"
#include "platform/Window.h"
#include "platform/gl/GlDrawing.h"
#include "platform/gl/OffscreenContext.h"
#include "engine/audio/Audio.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

#ifndef VEILSKIN_SOURCE_DIR
#define VEILSKIN_SOURCE_DIR "."
#endif

namespace veil::measure {

namespace {

using namespace soak;

using Clock = std::chrono::steady_clock;
using playtest::Driver;

constexpr glm::ivec2 ScreenSize{1280, 720};
constexpr int WarmFrames = 30;
constexpr int DrawnFrames = 240;
constexpr int DrawingPasses = 3;
constexpr int LogicFrames = 900;
constexpr int Launches = 5;
constexpr int Replays = 5;
constexpr const char* LevelNames[] = {"Low", "Medium", "High"};
constexpr int LevelCount = std::ssize(LevelNames);
/// How many times the bare draw a whole frame of each level may take: Low is for slow devices, so
/// it must come nearer the floor than Medium; High, no more than the 1.82 x that it took before
/// the frame was made cheaper.
constexpr double MostOverBareDraw[] = {1.4, 1.5, 1.82};

/// Milliseconds of each of `frames` steps of the world.
std::vector<double> TimeSteps(World& world, int frames) {
    std::vector<double> ms;
    for (int i = -WarmFrames; i < frames; ++i) {
        const auto start = Clock::now();
        world.Step(Driver::FrameSeconds);
        if (i >= 0) ms.push_back(MillisecondsSince(start));
    }
    return ms;
}

/// A room's first round and its replay, then the logic of a frame mid-hunt.
void MeasureLogic(std::vector<Row>& rows) {
    Driver driver({.seed = 1});
    driver.GetWorld().Use<Graphics>().drawEachFrame = false;
    ReachHome(driver);
    for (int room = 0; room < RoomCount(); ++room) {
        SelectRoom(room);
        const std::string name = CurrentRoom();
        const double first = StartRound(driver, false);
        // A room's first round happens once; its replays can be taken several times.
        std::vector<double> replays;
        for (int i = 0; i < Replays; ++i) {
            driver.GetWorld().Run(3);
            replays.push_back(StartRound(driver, false));
        }
        const double replay = Spread::Of(replays).median;
        rows.push_back({fmt::format("round start, first in {}", name), Ms(first), "250 ms",
                        Verdict(first <= 250)});
        rows.push_back({fmt::format("round start, replay in {} (median of {})", name, Replays),
                        Ms(replay), "60 ms", Verdict(replay <= 60)});
        ReachHunt(driver);
        const int characters = CountCharacters();
        const Spread logic = Spread::Of(TimeSteps(driver.GetWorld(), LogicFrames));
        rows.push_back(
            {fmt::format("game logic per frame, {} characters, {} mid-hunt", characters, name),
             fmt::format("median {}, p99 {}", Ms(logic.median), Ms(logic.p99)),
             "median 0.5 ms, p99 2 ms",
             Verdict(logic.median <= 0.5 && logic.p99 <= 2 && characters >= 8)});
        GoHome(driver);
    }
}

/// The medians of one pass: the whole frame and its step, then the bare draw, on each level.
struct DrawingPass {
    double whole[LevelCount] = {};
    double step[LevelCount] = {};
    double bare[LevelCount] = {};
    double wholeProcessor[LevelCount] = {};  ///< Milliseconds of processor time on all threads.
    double bareProcessor[LevelCount] = {};
    std::size_t triangles = 0;
    std::string room;
};

/// On each level a round of its own to mid-hunt, so that every level is timed at the same
/// moment of the match; then the whole frames and the bare draws of what the camera saw there,
/// one after the other on the same device, so that both meet the same load on the machine.
DrawingPass TimeDrawing() {
    DrawingPass pass;
    Driver driver({.seed = 1, .size = ScreenSize}, gl::InstallGlDrawing);
    World& world = driver.GetWorld();
    Graphics& graphics = world.Use<Graphics>();
    ReachHome(driver);
    SelectRoom(0);
    pass.room = CurrentRoom();
    for (int level = 0; level < LevelCount; ++level) {
        SettingsUI::ApplyGraphics(level);
        StartRound(driver, false);
        ReachHunt(driver);
        const BareDraw bare = BareDraw::Capture(pass.room);
        pass.triangles = bare.triangles;
        std::vector<double> whole, steps, wholeProcessor, bareMs, bareProcessor;
        for (int i = -WarmFrames; i < DrawnFrames; ++i) {
            const auto timeWhole = [&] {
                const auto start = Clock::now();
                const double startProcessor = ProcessorMs();
                world.Step(Driver::FrameSeconds);
                const double step = MillisecondsSince(start);
                DrawAndFinish(world);
                if (i < 0) return;
                steps.push_back(step);
                whole.push_back(MillisecondsSince(start));
                wholeProcessor.push_back(ProcessorMs() - startProcessor);
            };
            const auto timeBare = [&] {
                const auto start = Clock::now();
                const double startProcessor = ProcessorMs();
                DrawAndFinish(graphics.Device(), bare.frame);
                if (i < 0) return;
                bareMs.push_back(MillisecondsSince(start));
                bareProcessor.push_back(ProcessorMs() - startProcessor);
            };
            // Taking turns at going first, so that neither always follows the other.
            if (i % 2) {
                timeWhole();
                timeBare();
            } else {
                timeBare();
                timeWhole();
            }
        }
        pass.whole[level] = Spread::Of(whole).median;
        pass.step[level] = Spread::Of(steps).median;
        pass.wholeProcessor[level] = Spread::Of(wholeProcessor).median;
        pass.bare[level] = Spread::Of(bareMs).median;
        pass.bareProcessor[level] = Spread::Of(bareProcessor).median;
        GoHome(driver);
    }
    return pass;
}

/// A device to draw on; without one, a row under `what` that says why nothing was measured.
std::unique_ptr<OffscreenContext> OpenOrSayWhyNot(std::vector<Row>& rows, const std::string& what) {
    std::string whyNot;
    auto context = OffscreenContext::Open(ScreenSize, &whyNot);
    if (!context) rows.push_back({what, "not measurable here: " + whyNot, "", "-"});
    return context;
}

/// The whole frame mid-hunt on each level against the bare draw of the same room on the same
/// level. The software renderer shares the machine's cores, so the two take turns frame by frame
/// and the middle ratio of several passes is taken, which a busy moment moves less; the ratio of
/// processor time, which others' work moves least, is given beside it.
void MeasureDrawing(std::vector<Row>& rows) {
    const auto context = OpenOrSayWhyNot(rows, "whole frame");
    if (!context) return;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::vector<DrawingPass> passes;
    for (int i = 0; i < DrawingPasses; ++i) passes.push_back(TimeDrawing());
    for (int level = 0; level < LevelCount; ++level) {
        std::ranges::sort(passes, {}, [&](const DrawingPass& pass) {
            return pass.whole[level] / pass.bare[level];
        });
        const DrawingPass& middle = passes[passes.size() / 2];
        const double ratio = middle.whole[level] / middle.bare[level];
        const double processorRatio = middle.wholeProcessor[level] / middle.bareProcessor[level];
        rows.push_back(
            {fmt::format("whole frame, {}, {} mid-hunt, 1280x720 on {}", LevelNames[level],
                         middle.room, renderer ? renderer : "?"),
             fmt::format("{} ({} of it the step): {:.2f} x the bare draw ({}, {} triangles); "
                         "in processor time {} against {}, {:.2f} x",
                         Ms(middle.whole[level]), Ms(middle.step[level]), ratio,
                         Ms(middle.bare[level]), middle.triangles, Ms(middle.wholeProcessor[level]),
                         Ms(middle.bareProcessor[level]), processorRatio),
             fmt::format("at most {:g} x the bare draw", MostOverBareDraw[level]),
             Verdict(ratio <= MostOverBareDraw[level])});
    }
    MeasureDrawingParts(rows);
}

/// The parts of the frame alone, without the bare draw: quicker, to follow one change.
void MeasureParts(std::vector<Row>& rows) {
    const auto context = OpenOrSayWhyNot(rows, "parts of the frame");
    if (context) MeasureDrawingParts(rows);
}

/// Starts this program again as the game starts, and times it to its first drawn frame.
void MeasureLaunch(std::vector<Row>& rows) {
    std::vector<double> ms;
    for (int i = 0; i < Launches; ++i) {
        int signal[2];
        if (pipe(signal) != 0) break;
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            close(signal[0]);
            const std::string fd = std::to_string(signal[1]);
            execl("/proc/self/exe", "measure", "--first-frame", fd.c_str(), nullptr);
            _exit(127);
        }
        close(signal[1]);
        char byte = 0;
        const bool drawn = read(signal[0], &byte, 1) == 1;
        if (drawn) ms.push_back(MillisecondsSince(start));
        close(signal[0]);
        waitpid(child, nullptr, 0);
        if (!drawn) break;
    }
    if (ms.size() < std::size_t(Launches)) {
        rows.push_back(
            {"launch to the first drawn frame", "not measurable here: no window", "0.5 s", "-"});
        return;
    }
    const double median = Spread::Of(ms).median;
    rows.push_back({"launch to the first drawn frame (median of 5)",
                    fmt::format("{:.2f} s", median / 1000), "0.5 s", Verdict(median <= 500)});
}

/// Plays a round in each room and role in a program of its own, and reads its peak.
void MeasurePeak(std::vector<Row>& rows, bool drawing) {
    // The shell would read /proc/self/exe as itself.
    const std::string command =
        fmt::format("'{}' --peak {}", std::filesystem::read_symlink("/proc/self/exe").string(),
                    drawing ? "software" : "none");
    FILE* child = popen(command.c_str(), "r");
    std::size_t bytes = 0;
    char line[256];
    while (child && fgets(line, sizeof line, child)) {
        if (std::sscanf(line, "peak %zu", &bytes) == 1) break;
    }
    if (child) pclose(child);
    const char* what = drawing ? "peak memory, software renderer" : "peak memory, no drawing";
    const double limit = drawing ? 350 : 100;
    if (!bytes) {
        rows.push_back({what, "the run failed", fmt::format("{:.0f} MB", limit), "-"});
        return;
    }
    rows.push_back({what, fmt::format("{:.0f} MB", soak::Megabytes(bytes)),
                    fmt::format("{:.0f} MB", limit), Verdict(soak::Megabytes(bytes) <= limit)});
}

/// A build from nothing, the assets included, with no compiler cache, on `jobs` jobs.
void MeasureBuild(std::vector<Row>& rows, int jobs) {
    if (jobs <= 0) {
        rows.push_back({"clean build with assets, 8 cores",
                        "not measured in this run (make bench BUILD=8)", "4 min", "-"});
        return;
    }
    const std::string what = fmt::format("clean build with assets, {} jobs", jobs);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("veilskin-clean-build-{}", getpid());
    std::filesystem::remove_all(folder);
    const std::string configure = fmt::format(
        "CCACHE_DISABLE=1 cmake -S '{}' -B '{}' -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null",
        VEILSKIN_SOURCE_DIR, folder.string());
    const std::string compile =
        fmt::format("CCACHE_DISABLE=1 cmake --build '{}' -j{} >/dev/null", folder.string(), jobs);
    const auto start = Clock::now();
    const bool built = std::system(configure.c_str()) == 0 && std::system(compile.c_str()) == 0;
    const double seconds = MillisecondsSince(start) / 1000;
    std::filesystem::remove_all(folder);
    rows.push_back({what,
                    built ? fmt::format("{:.0f} min {:02.0f} s", std::floor(seconds / 60),
                                        std::fmod(seconds, 60))
                          : "the build failed",
                    "4 min", built ? Verdict(seconds <= 240) : "-"});
}

void Print(const std::vector<Row>& rows) {
    double load[3] = {};
    const int known = getloadavg(load, 3);
    // Others' work on the machine slows the software renderer; the load tells how much there was.
    fmt::print("\nOn {} cores{}.\n", std::thread::hardware_concurrency(),
               known == 3 ? fmt::format(", with a load average of {:.1f}, {:.1f} and {:.1f} over "
                                        "one, five and fifteen minutes at the end",
                                        load[0], load[1], load[2])
                          : "");
    fmt::print("\n| what | measured | target | |\n|---|---|---|---|\n");
    for (const Row& row : rows) {
        fmt::print("| {} | {} | {} | {} |\n", row.what, row.measured, row.target, row.verdict);
    }
}

// The programs that the table starts.

/// As the game starts: the world, the window, the drawing and the sound, then the first frame.
int FirstFrame(int signal) {
    const auto assets = platform::FindAssetFolder();
    if (!assets) return 1;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("veilskin-launch-{}", getpid());
    {
        World world({.clock = std::make_shared<SystemClock>(),
                     .assetFolder = *assets,
                     .dataFolder = data,
                     .screenSize = ScreenSize});
        scenes::RegisterAll(world);
        platform::Window window({.size = ScreenSize});
        world.screenSize = window.DrawableSize();
        world.Use<Input>();
        world.Use<EventSystem>();
        gl::InstallGlDrawing(world);
        world.Provide<Audio>(platform::SdlAudioDevice::Open());
        world.LoadSceneNow(scenes::First);
        world.Step(Driver::FrameSeconds);
        world.Use<Graphics>().ReadPixels({0, 0, 1, 1});
        window.Swap();
        const char drawn = 1;
        if (write(signal, &drawn, 1) != 1) return 1;
    }
    std::filesystem::remove_all(data);
    return 0;
}

int Peak(bool drawing) {
    std::unique_ptr<OffscreenContext> context;
    if (drawing) {
        context = OffscreenContext::Open(ScreenSize);
        if (!context) return 1;
    }
    {
        Driver driver({.seed = 1, .size = ScreenSize},
                      drawing ? Driver::Drawing(gl::InstallGlDrawing) : Driver::Drawing());
        World& world = driver.GetWorld();
        ReachHome(driver);
        for (int room = 0; room < RoomCount(); ++room) {
            SelectRoom(room);
            for (const bool seeks : {false, true}) {
                StartRound(driver, seeks);
                if (!seeks) ReachHunt(driver);
                for (int frame = 0; frame < 300; ++frame) {
                    world.Step(Driver::FrameSeconds);
                    if (drawing && frame % 5 == 0) DrawAndFinish(world);
                }
            }
            GoHome(driver);
        }
    }
    fmt::print("peak {}\n", soak::PeakResidentBytes());
    return 0;
}

}  // namespace

}  // namespace veil::measure

int main(int argc, char** argv) {
    CLI::App cli{"Measures the game against its targets and prints the table.", "measure"};
    int buildJobs = 0;
    int firstFrame = -1;
    std::string peak;
    bool drawingOnly = false;
    bool partsOnly = false;
    std::vector<std::string> compared;
    cli.add_option("--build", buildJobs,
                   "Also time a clean build with the assets on this many jobs (some minutes)");
    cli.add_option("--first-frame", firstFrame, "(internal) start as the game and signal this fd");
    cli.add_option("--peak", peak, "(internal) play and print the peak memory: none or software");
    cli.add_flag("--drawing", drawingOnly, "Only the whole frame against the bare draw");
    cli.add_flag("--parts", partsOnly,
                 "Only the parts of the frame: the shadow, the room, each character");
    cli.add_option("--difference", compared,
                   "Print how far two screenshots differ, as a mean absolute error")
        ->expected(2);
    CLI11_PARSE(cli, argc, argv);
    if (!compared.empty()) {
        const auto error = veil::measure::MeanAbsoluteDifference(compared[0], compared[1]);
        if (!error) {
            fmt::print(stderr, "measure: the pictures cannot be read or differ in size\n");
            return 1;
        }
        fmt::print("mean absolute error {:.2f}%\n", *error * 100);
        return 0;
    }

    // Everything but the window runs without a display; the window needs one or SDL's own.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    veil::Log::Capture quiet;
    try {
        if (firstFrame >= 0) return veil::measure::FirstFrame(firstFrame);
        if (!peak.empty()) return veil::measure::Peak(peak == "software");

        std::vector<veil::measure::Row> rows;
        if (partsOnly) {
            veil::measure::MeasureParts(rows);
            veil::measure::Print(rows);
            return 0;
        }
        veil::measure::MeasureDrawing(rows);
        if (drawingOnly) {
            veil::measure::Print(rows);
            return 0;
        }
        veil::measure::MeasureLogic(rows);
        veil::measure::MeasureLaunch(rows);
        veil::measure::MeasurePeak(rows, false);
        veil::measure::MeasurePeak(rows, true);
        veil::measure::MeasureBuild(rows, buildJobs);
        veil::measure::Print(rows);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "measure: {}\n", error.what());
        return 1;
    }
}
