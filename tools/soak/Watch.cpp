#include "Watch.h"

#include <algorithm>
#include <regex>

#include "Memory.h"
#include "game/bots/BotHideController.h"
#include "game/bots/BotSeekController.h"
#include "game/common/GameData.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace veil::soak {

namespace {

/// Objects by which the samples of one third of a stay's matches may outnumber the third before,
/// and the last third the first.
constexpr double ObjectStep = 2, ObjectRise = 8;
/// Megabytes by which the heap of one third of a stay's matches may outgrow the third before, and
/// the last third the first.
constexpr double HeapStepMegabytes = 1, HeapRiseMegabytes = 4;
/// Samples that a third of a start's matches must give before growth is judged.
constexpr std::size_t MinSamplesPerThird = 3;
/// Distinct complaints kept; the rest are counted under one line.
constexpr std::size_t MaxComplaints = 200;
/// Game seconds between searches for the result pop-ups while the scene has none.
constexpr float SearchEverySeconds = 1;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

Watch::Watch(std::optional<int> coins) : _coins(GameData::Coin()) {
    if (coins && *coins != _coins) {
        Fault(fmt::format("the game was left with {} coins and started again with {}", *coins,
                          _coins));
    }
}

void Watch::Fault(std::string what) {
    // Each is noted once, at the first time it is seen.
    const std::string tail = ": " + what;
    if (std::ranges::any_of(faults, [&](const std::string& f) { return f.ends_with(tail); })) {
        return;
    }
    faults.push_back(fmt::format("at {:.1f} s: {}", _now, what));
}

void Watch::Frame() {
    _now = float(World::Current().time.unscaledNow);
    _peakObjects = std::max(_peakObjects, World::Current().ObjectCount());
    CheckFinite();
    CheckHidersHidden();
    FollowCoins();
}

void Watch::CheckHidersHidden() {
    if (!_mode || !_mode->RoundActive() || !_hiders) return;
    const bool hunting =
        _hiders->Seeking() ||
        (_seekers && _seekers->CurrentState() == BotSeekController::State::Searching);
    if (!hunting) return;
    // Every room has furniture enough for every hider, so none may wait at its origin.
    for (const BotHideController::Bot& bot : _hiders->Bots()) {
        if (bot.Standing() && bot.anim && bot.anim->GetInteger(BotHideController::PoseHash) == 0) {
            Fault(fmt::format("{} stood where it spawned once the hunt was on", bot.tf->name));
        }
    }
}

void Watch::CheckFinite() {
    const Object* bad = nullptr;
    ForEachObject(Include::Inactive, [&](Object& object) {
        if (bad) return;
        if (!Finite(object.Position()) || !Finite(object.Rotation()) ||
            !Finite(object.WorldScale())) {
            bad = &object;
        }
    });
    if (bad) Fault(fmt::format("{} stands at a position that is not finite", bad->Path()));
}

std::optional<int> Watch::ShownCredit() {
    if (!_results && _now >= _searchAfter) {
        _results = FindInScene("HideResultCanvas");
        _searchAfter = _now + SearchEverySeconds;
    }
    if (!_results || !_results->Active()) return std::nullopt;
    static const std::regex credit(R"(\+(\d{1,9}))");
    for (const Text* text : _results->AllInChildren<Text>()) {
        std::smatch match;
        if (std::regex_match(text->text, match, credit)) return std::stoi(match[1]);
    }
    return std::nullopt;
}

void Watch::FollowCoins() {
    const std::optional<int> shown = ShownCredit();
    if (shown && shown != _visible) {
        _shown = shown;
        _creditsOfShown = 0;
    }
    _visible = shown;

    const int coins = GameData::Coin();
    const int delta = coins - _coins;
    if (delta == 0) return;
    const bool once = _shown && delta == *_shown && _creditsOfShown < 2;
    const bool twice = _shown && delta == 2 * *_shown && _creditsOfShown == 0;
    if (once || twice) {
        _creditsOfShown += twice ? 2 : 1;
        _earned += delta;
        if (_creditsOfShown == 2) ++_doublings;
    } else if (_shown) {
        Fault(fmt::format(
            "the coins went from {} to {} while the last result showed +{}{}", _coins, coins,
            *_shown, _creditsOfShown ? fmt::format(", credited {} times", _creditsOfShown) : ""));
    } else {
        Fault(fmt::format("the coins went from {} to {} with no result shown", _coins, coins));
    }
    _coins = coins;
}

void Watch::Look(const std::vector<std::string>& log, const std::vector<std::string>& buttons) {
    _now = float(World::Current().time.unscaledNow);
    for (const std::string& line : log) {
        if (line.starts_with("warning: ") || line.starts_with("error: ")) {
            if (_complaints.size() < MaxComplaints || _complaints.contains(line)) {
                ++_complaints[line];
            } else {
                ++_complaints["(other lines)"];
            }
        }
        if (line.find("[GameMode] Round start:") != std::string::npos) RoundStarted(line);
    }

    if (!_mode) {
        _mode = FindComponent<GameModeManager>();
        if (_mode) ++_scene;
        _hiders = FindComponent<BotHideController>();
        _seekers = FindComponent<BotSeekController>();
    }
    const bool active = _mode && _mode->RoundActive();
    if (_wasActive && !active) {
        if (_roundOpen) RoundEnded();
        const LevelManager* levels = LevelManager::Instance();
        TakeSample((levels ? levels->CurrentRoomName() : "?") + " home");
    }
    _wasActive = active;

    if (buttons.empty() && !active) {
        if (_stuckSince < 0) _stuckSince = _now;
        if (_now - _stuckSince > StuckSeconds) {
            Fault(fmt::format("no button was within reach and no round ran for {:.0f} s",
                              StuckSeconds));
        }
    } else {
        _stuckSince = -1;
    }
    if (_roundOpen && _now - _roundSince > MatchSeconds) {
        Fault(
            fmt::format("the round of {} had not ended after {:.0f} s", _lastRound, MatchSeconds));
    }
    if (!_roundOpen && _now - _idleSince > IdleSeconds) {
        Fault(fmt::format("no round had started {:.0f} s after the last one ended", IdleSeconds));
    }
}

void Watch::RoundStarted(const std::string& line) {
    if (_roundOpen) RoundEnded();
    ++_roundsStarted;
    _roundOpen = true;
    _roundSince = _now;
    const bool seeker = line.find("playerSeeker=True") != std::string::npos;
    const LevelManager* levels = LevelManager::Instance();
    const std::string room = levels ? levels->CurrentRoomName() : "?";
    _lastRound = room + (seeker ? " as seeker" : " as hider");
    ++_rounds[_lastRound];
    TakeSample(room + (seeker ? " seek" : " hide") + " start");
}

void Watch::RoundEnded() {
    ++_roundsEnded;
    _roundOpen = false;
    _idleSince = _now;
}

void Watch::TakeSample(const std::string& at) {
    _samples.push_back({at, World::Current().ObjectCount(), HeapBytes(), _scene});
}

namespace {

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

}  // namespace

void Watch::CheckFlat() {
    std::map<int, std::vector<const Sample*>> byScene;
    for (const Sample& sample : _samples) byScene[sample.scene].push_back(&sample);
    for (const auto& [scene, samples] : byScene) CheckFlat(samples);
}

void Watch::CheckFlat(const std::vector<const Sample*>& samples) {
    // Each sample against the first of its kind, so that rooms and roles of different sizes can
    // be put in one series; the first of each kind is taken while caches still fill.
    std::map<std::string, const Sample*> first;
    std::vector<double> objects, heap;
    for (const Sample* sample : samples) {
        const auto [kind, fresh] = first.emplace(sample->at, sample);
        if (fresh) continue;
        objects.push_back(double(sample->objects) - double(kind->second->objects));
        heap.push_back(Megabytes(sample->heapBytes) - Megabytes(kind->second->heapBytes));
    }
    // What is made once and kept (an ad's screen, a bot's gun) raises the series once; a pile-up
    // raises it from each third of the matches to the next.
    const std::size_t third = objects.size() / 3;
    if (third < MinSamplesPerThird) return;
    const auto rising = [&](const std::vector<double>& series, double step, double rise,
                            std::string unit) {
        const auto part = [&](std::size_t i) {
            return Median({series.begin() + std::ptrdiff_t(i * third),
                           series.begin() + std::ptrdiff_t((i + 1) * third)});
        };
        const double a = part(0), b = part(1), c = part(2);
        if (b > a + step && c > b + step && c > a + rise) {
            return fmt::format("{:+.1f}, {:+.1f} and {:+.1f}{} in the thirds of {} samples", a, b,
                               c, unit, series.size());
        }
        return std::string();
    };
    if (const std::string growth = rising(objects, ObjectStep, ObjectRise, " objects");
        !growth.empty()) {
        Fault("the game held more objects from match to match: " + growth);
    }
    if (const std::string growth = rising(heap, HeapStepMegabytes, HeapRiseMegabytes, " MB");
        !growth.empty()) {
        Fault("the heap grew from match to match: " + growth);
    }
}

}  // namespace veil::soak
