#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Object.h"

namespace veil {
class BotHideController;
class BotSeekController;
class GameModeManager;
}  // namespace veil

namespace veil::soak {

/// One sample of what the game holds, taken at the same point of every match.
struct Sample {
    std::string at;  ///< Where in the match it was taken, such as "Room2 seek start".
    std::size_t objects = 0;
    std::size_t heapBytes = 0;
    int scene = 0;  ///< Which load of the game scene it was taken in, from 1.
};

/// The soak's checks of one start of the game: made after every frame and after every command,
/// they follow the matches and note every fault that they see.
class Watch {
public:
    /// Game seconds with no button within reach and no round running.
    static constexpr float StuckSeconds = 20;
    /// Game seconds from a round's start to its end or the next round's start.
    static constexpr float MatchSeconds = 900;
    /// Game seconds at home, or on the way, before some round must have started.
    static constexpr float IdleSeconds = 300;

    /// `coins` is what the last start ended with, or nothing for a fresh data folder.
    explicit Watch(std::optional<int> coins);

    /// After each frame, from inside it, once everything has moved and been drawn.
    void Frame();
    /// After each command: its log lines, and the buttons that a tap would reach now.
    void Look(const std::vector<std::string>& log, const std::vector<std::string>& buttons);

    bool Failed() const { return !faults.empty(); }
    /// Rounds that have started; the last may still run.
    int RoundsStarted() const { return _roundsStarted; }
    /// Rounds that have ended in the home state or in the next round's start.
    int RoundsEnded() const { return _roundsEnded; }
    bool RoundRunning() const { return _roundOpen; }
    int Coins() const { return _coins; }
    /// Coins credited in this start, and how many of the credits were a doubling.
    int CoinsEarned() const { return _earned; }
    int Doublings() const { return _doublings; }
    std::size_t PeakObjects() const { return _peakObjects; }
    /// Log lines of warnings and errors, with how often each came.
    const std::map<std::string, int>& Complaints() const { return _complaints; }
    const std::vector<Sample>& Samples() const { return _samples; }
    /// What the last round was, such as "Room2 as hider".
    const std::string& LastRound() const { return _lastRound; }
    /// Rounds by what they were.
    const std::map<std::string, int>& Rounds() const { return _rounds; }

    /// Faults of flatness among the samples, checked once the start is over. Each load of the game
    /// scene starts afresh, so only a long stay in one can show a slow pile-up.
    void CheckFlat();
    /// Loads of the game scene seen so far.
    int SceneLoads() const { return _scene; }

    std::vector<std::string> faults;

private:
    void CheckFinite();
    void CheckHidersHidden();
    void FollowCoins();
    /// The coins that the result pop-up shows now, if one is up.
    std::optional<int> ShownCredit();
    void RoundStarted(const std::string& line);
    void RoundEnded();
    void TakeSample(const std::string& at);
    void CheckFlat(const std::vector<const Sample*>& samples);
    void Fault(std::string what);

    Ref<GameModeManager> _mode;
    Ref<BotHideController> _hiders;
    Ref<BotSeekController> _seekers;
    int _scene = 0;  ///< Loads of the game scene seen so far.
    Ref<Object> _results;
    float _now = 0;  ///< Seconds of frames since the start, less those under a paused game.
    float _searchAfter = 0;
    float _stuckSince = -1;
    float _roundSince = 0;
    float _idleSince = 0;
    int _roundsStarted = 0;
    int _roundsEnded = 0;
    bool _roundOpen = false;
    bool _wasActive = false;
    std::string _lastRound;
    std::map<std::string, int> _rounds;

    int _coins = 0;
    int _earned = 0;
    int _doublings = 0;
    std::optional<int> _shown;    ///< The credit on the pop-up that is up, or was last up.
    std::optional<int> _visible;  ///< The credit on the pop-up that is up now.
    int _creditsOfShown = 0;

    std::size_t _peakObjects = 0;
    std::vector<Sample> _samples;
    std::map<std::string, int> _complaints;
};

}  // namespace veil::soak
