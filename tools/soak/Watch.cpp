#include "Watch.h"

#include <algorithm>
#include <regex>

#include "Memory.h"
#include "game/common/GameData.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace veil::soak {

namespace {

/// Objects that a sample may hold beyond the same sample of an earlier match: bullets in flight
/// and the like.
constexpr std::size_t ObjectSlack = 8;
/// Bytes that a sample may hold beyond the same sample of an earlier match: caches that settle.
constexpr std::size_t HeapSlackBytes = 16u << 20;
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
    if (std::ranges::find(faults, what) != faults.end()) return;
    faults.push_back(fmt::format("at {:.1f} s: {}", _now, what));
}

void Watch::Frame() {
    _now = float(World::Current().RealClock().Seconds());
    _peakObjects = std::max(_peakObjects, World::Current().ObjectCount());
    CheckFinite();
    FollowCoins();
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
    _now = float(World::Current().RealClock().Seconds());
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

    if (!_mode) _mode = FindComponent<GameModeManager>();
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
    _samples.push_back({at, World::Current().ObjectCount(), HeapBytes()});
}

void Watch::CheckFlat() {
    std::map<std::string, std::vector<const Sample*>> byPoint;
    for (const Sample& sample : _samples) byPoint[sample.at].push_back(&sample);
    for (const auto& [at, samples] : byPoint) {
        // The first of each is taken while caches are still filling; after it, what comes and
        // goes (a shot in flight, an effect) may raise one sample, but a pile-up raises them all,
        // so the least of the last third is what counts.
        if (samples.size() < 3) continue;
        const Sample& base = *samples[1];
        const std::size_t later = samples.size() - 2;
        const std::size_t lastThird = samples.size() - std::max<std::size_t>(1, (later + 2) / 3);
        std::string objects, heap;
        std::size_t leastObjects = SIZE_MAX, leastHeap = SIZE_MAX;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            objects += fmt::format(" {}", samples[i]->objects);
            heap += fmt::format(" {:.1f}", Megabytes(samples[i]->heapBytes));
            if (i >= lastThird) {
                leastObjects = std::min(leastObjects, samples[i]->objects);
                leastHeap = std::min(leastHeap, samples[i]->heapBytes);
            }
        }
        if (leastObjects > base.objects + ObjectSlack) {
            Fault(fmt::format("at {} the game held more objects from match to match:{}", at,
                              objects));
        }
        if (leastHeap > base.heapBytes + HeapSlackBytes) {
            Fault(fmt::format("at {} the heap grew from match to match, MB:{}", at, heap));
        }
    }
}

}  // namespace veil::soak
