#include "Soak.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "Driver.h"
#include "Memory.h"
#include "Monkey.h"
#include "Settings.h"
#include "engine/scene/World.h"

namespace veil::soak {

namespace {

using Clock = std::chrono::steady_clock;
using playtest::Driver;
using playtest::Json;

/// Game seconds without a round that count as a slow road into a match, after which the monkey
/// takes the road on more often.
constexpr float HurryAfterSeconds = 40;
/// Game seconds of a round after which the monkey heads for its end.
constexpr float HurryInRoundSeconds = 240;
/// Where the buttons that choose another character are.
const std::vector<std::string> CharacterChoice = {"SelectPlayerCanvas/Panel/"};
/// Bytes that the heap may hold beyond what it held after the second start, once a start is over.
constexpr std::size_t HeapAfterStartSlackBytes = 2u << 20;

/// Lets the watch look at every frame from inside it, once it has been drawn.
class Probe : public System {
public:
    Watch* watch = nullptr;
    void OnDraw() override {
        if (watch) watch->Frame();
    }
};

/// Aborts the program when a command runs for too long: a hang, which no check could report.
class HangGuard {
public:
    explicit HangGuard(float seconds) : _limit(seconds), _thread([this] { Loop(); }) {}
    ~HangGuard() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    /// The command now running, or an empty one for none.
    void Doing(std::string what) {
        const std::lock_guard lock(_mutex);
        _what = std::move(what);
        _since = Clock::now();
    }

private:
    void Loop() {
        std::unique_lock lock(_mutex);
        while (!_wake.wait_for(lock, std::chrono::seconds(1), [&] { return _stopping; })) {
            const float spent = std::chrono::duration<float>(Clock::now() - _since).count();
            if (!_what.empty() && spent > _limit) {
                std::cerr << fmt::format("soak: hang: '{}' has run for {:.0f} s\n", _what, spent);
                std::abort();
            }
        }
    }

    float _limit;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::string _what;
    Clock::time_point _since = Clock::now();
    bool _stopping = false;
    std::thread _thread;
};

std::filesystem::path TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "veilskin-soak-XXXXXX";
    if (!mkdtemp(pattern.data())) throw FatalError("cannot make a temporary data folder");
    return pattern;
}

std::vector<std::string> Strings(const Json& list) {
    std::vector<std::string> strings;
    if (list.is_array()) {
        for (const Json& item : list) strings.push_back(item.get<std::string>());
    }
    return strings;
}

/// One start of the game: from start-up until it has played `matches` matches, then shut down.
class Start {
public:
    Start(const Options& options, int index, std::optional<int> coins,
          const std::filesystem::path& data, HangGuard& guard, Report& report)
        : _options(options),
          _index(index),
          _guard(guard),
          _report(report),
          _driver({.seed = options.seed * 1000003 + std::uint64_t(index),
                   .dataFolder = data,
                   .slowClockMs = options.slowClockMs}),
          _watch(coins),
          _monkey(
              options.seed * 7919 + std::uint64_t(index),
              [this](const std::string& line) { return Send(line); },
              [this](float seconds) { Pass(seconds); }) {
        _driver.GetWorld().Provide<Probe>().watch = &_watch;
        // Every other start keeps to one character, since another one reloads the game scene and
        // starts its counts afresh: so those starts show whether anything piles up over many
        // matches.
        if (index % 2 == 1) _monkey.avoid = CharacterChoice;
    }

    /// Plays until the matches are over or a fault is seen; the coins it ends with.
    int Play(int matches, int firstMatch) {
        Look();
        int reported = 0;
        while (_watch.RoundsEnded() < matches && !_watch.Failed()) {
            _monkey.Act(_buttons, Hurry());
            Look();
            for (; reported < _watch.RoundsEnded(); ++reported) Progress(firstMatch + reported);
        }
        const World& world = _driver.GetWorld();
        _report.gameSeconds += world.time.unscaledNow;
        _report.frames += world.time.frame;
        return _watch.Coins();
    }

    /// What the start adds to the report.
    void Finish() {
        _watch.CheckFlat();
        _report.matches += _watch.RoundsEnded();
        _report.coinsEarned += _watch.CoinsEarned();
        _report.doublings += _watch.Doublings();
        _report.peakObjects = std::max(_report.peakObjects, _watch.PeakObjects());
        _report.samples.insert(_report.samples.end(), _watch.Samples().begin(),
                               _watch.Samples().end());
        for (const auto& [line, count] : _watch.Complaints()) _report.complaints[line] += count;
        for (const auto& [path, count] : _monkey.Tapped()) _report.tapped[path] += count;
        for (const auto& [round, count] : _watch.Rounds()) _report.rounds[round] += count;
        for (const std::string& fault : _watch.faults) {
            _report.faults.push_back(fmt::format("start {} (seed {}), after {} matches: {}", _index,
                                                 _options.seed, _report.matches, fault));
        }
    }

    Driver& GetDriver() { return _driver; }

private:
    Json Send(const std::string& line) {
        _guard.Doing(line);
        Json answer = _driver.Run(line);
        _guard.Doing("");
        ++_report.commands;
        if (_options.record) _options.record(line, answer);
        _watch.Look(Strings(answer["log"]), _buttons);
        return answer;
    }

    void Pass(float seconds) {
        World& world = _driver.GetWorld();
        Random& random = _monkey.Rng();
        _guard.Doing(fmt::format("frames for {:.2f} s", seconds));
        // Mostly even frames, some slow ones, and now and then the longest that a frame may be.
        for (float left = seconds; left > 0;) {
            const float roll = random.Value();
            const float dt = roll < 0.7f    ? 1.0f / 60
                             : roll < 0.8f  ? 1.0f / 144
                             : roll < 0.9f  ? 1.0f / 30
                             : roll < 0.99f ? 1.0f / 20
                                            : 0.25f;
            world.Step(dt);
            left -= dt;
        }
        _guard.Doing("");
    }

    /// Asks what can be tapped now, and what the game is doing, so that a replay sees it too.
    void Look() {
        const Json answer = Send("buttons");
        _buttons = Strings(answer["buttons"]);
        _report.seen.insert(_buttons.begin(), _buttons.end());
        Send("state");
    }

    bool Hurry() {
        const double now = _driver.GetWorld().time.unscaledNow;
        if (_watch.RoundsStarted() != _startsSeen || _watch.RoundRunning() != _wasRunning) {
            _startsSeen = _watch.RoundsStarted();
            _wasRunning = _watch.RoundRunning();
            _since = now;
        }
        return now - _since > (_wasRunning ? HurryInRoundSeconds : HurryAfterSeconds);
    }

    void Progress(int match) {
        if (!_options.progress) return;
        *_options.progress << fmt::format(
                                  "match {}/{}: {}, {:.0f} s in, {} coins ({} earned), {} objects, "
                                  "heap {:.0f} MB\n",
                                  match + 1, _options.matches, _watch.LastRound(),
                                  _driver.GetWorld().time.unscaledNow, _watch.Coins(),
                                  _watch.CoinsEarned(), _driver.GetWorld().ObjectCount(),
                                  Megabytes(HeapBytes()))
                           << std::flush;
    }

    const Options& _options;
    int _index;
    HangGuard& _guard;
    Report& _report;
    Driver _driver;
    Watch _watch;
    Monkey _monkey;
    std::vector<std::string> _buttons;
    int _startsSeen = 0;
    bool _wasRunning = false;
    double _since = 0;
};

}  // namespace

Report Run(const Options& options) {
    Report report;
    const auto began = Clock::now();
    const bool temporary = options.dataFolder.empty();
    const std::filesystem::path data = temporary ? TemporaryFolder() : options.dataFolder;
    HangGuard guard(options.hangSeconds);
    Random settingsRandom(options.seed);
    std::optional<int> coins;

    for (int start = 0; report.matches < options.matches && report.Passed(); ++start) {
        const StartSettings settings = StartSettings::ForStart(start, settingsRandom);
        settings.WriteTo(data);
        report.settings.push_back(settings.summary);
        if (options.progress)
            *options.progress << fmt::format("start {}: {}\n", start, settings.summary);

        const int matches = std::min(options.matchesPerStart, options.matches - report.matches);
        {
            Start run(options, start, coins, data, guard, report);
            coins = run.Play(matches, report.matches);
            // Shutting down saves, as the game does at its end.
            guard.Doing("shutting down");
            run.Finish();
        }
        guard.Doing("");
        ++report.starts;
        report.heapAfterStart.push_back(HeapBytes());
    }

    // What one start leaves behind once it is over, in statics or caches, piles up over starts.
    const std::vector<std::size_t>& after = report.heapAfterStart;
    if (after.size() >= 3 && after.back() > after[1] + HeapAfterStartSlackBytes) {
        report.faults.push_back(
            fmt::format("the heap held {:.1f} MB after the last start had shut down, {:.1f} MB "
                        "after the second",
                        Megabytes(after.back()), Megabytes(after[1])));
    }
    report.peakResidentBytes = PeakResidentBytes();
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    if (temporary) {
        std::error_code error;
        std::filesystem::remove_all(data, error);
    }
    return report;
}

std::string Report::Summary() const {
    std::string text;
    const auto line = [&]<class... Args>(fmt::format_string<Args...> format, Args&&... args) {
        text += fmt::format(format, std::forward<Args>(args)...);
        text += '\n';
    };
    line(
        "{} matches in {} starts of the game: {:.0f} s of play in {} frames, {:.0f} s of wall "
        "time",
        matches, starts, gameSeconds, frames, wallSeconds);
    std::string played;
    for (const auto& [round, count] : rounds) played += fmt::format(", {} {}", count, round);
    if (!played.empty()) line("rounds started: {}", played.substr(2));
    int taps = 0;
    for (const auto& [path, count] : tapped) taps += count;
    line("{} commands, {} taps of {} of the {} buttons seen", commands, taps, tapped.size(),
         seen.size());
    for (const std::string& path : seen) {
        if (!tapped.contains(path)) line("  never tapped: {}", path);
    }
    line("coins earned: {}, {} of them doubled by an ad", coinsEarned, doublings);
    std::size_t lowHeap = SIZE_MAX, highHeap = 0, lowObjects = SIZE_MAX, highObjects = 0;
    for (const Sample& sample : samples) {
        lowHeap = std::min(lowHeap, sample.heapBytes);
        highHeap = std::max(highHeap, sample.heapBytes);
        lowObjects = std::min(lowObjects, sample.objects);
        highObjects = std::max(highObjects, sample.objects);
    }
    if (!samples.empty()) {
        line(
            "at round starts and returns home: {} to {} objects, heap {:.1f} to {:.1f} MB "
            "({} samples)",
            lowObjects, highObjects, Megabytes(lowHeap), Megabytes(highHeap), samples.size());
    }
    line("peak objects {}, peak resident memory {:.0f} MB", peakObjects,
         Megabytes(peakResidentBytes));
    if (!heapAfterStart.empty()) {
        std::string heaps;
        for (std::size_t bytes : heapAfterStart) heaps += fmt::format(" {:.1f}", Megabytes(bytes));
        line("heap after each start had shut down, MB:{}", heaps);
    }
    if (!complaints.empty()) {
        line("warnings and errors:");
        for (const auto& [complaint, count] : complaints) line("  {} x {}", count, complaint);
    }
    if (faults.empty()) {
        line("no faults");
    } else {
        line("FAULTS:");
        for (const std::string& fault : faults) line("  {}", fault);
    }
    return text;
}

}  // namespace veil::soak
