// A hunting frame of the real game scene, without drawing: the seekers patrol, sense and shoot
// while the hiders hold their spots.
#include <benchmark/benchmark.h>

#include "BotMatch.h"
#include "game/bots/BotHideController.h"
#include "game/bots/BotManager.h"
#include "game/bots/BotSeekController.h"
#include "game/screens/MatchmakingUI.h"
#include "engine/scene/Find.h"

namespace veil::playtest {
namespace {

/// A round in the living room with `hiders` and `seekers` bots hunting the hiding player.
struct Hunt {
    BotMatch match{7};
    int hiders, seekers;

    Hunt(int hiderCount, int seekerCount) : hiders(hiderCount), seekers(seekerCount) {
        // The roster takes its size from the lobby when there is one.
        FindComponent<BotManager>(Include::Inactive)->botCount = hiders + seekers;
        if (auto* lobby = FindComponent<MatchmakingUI>(Include::Inactive)) {
            lobby->totalPlayers = hiders + seekers + 1;
        }
        Restart();
    }
    void Restart() {
        match.Start(0, false);
        const std::vector<std::string> names = FindComponent<BotManager>()->BotNames();
        const std::vector<std::string> hiding(names.begin(), names.begin() + hiders);
        const std::vector<std::string> hunting(names.begin() + hiders, names.end());
        match.hide->SetBots(hiding);
        match.hide->BeginCountdown();
        match.seek->StopMode();
        match.seek->SetBots(hunting);
        std::vector<Object*> targets;
        for (const std::string& name : hiding) targets.push_back(FindActive(name));
        match.seek->SetTargets(targets);
        match.seek->StartSeeking();
        match.seek->roundTime = 1e6f;
        match.RunUntil(match.seek->graceTime + 2, [&] {
            return match.seek->CurrentState() == BotSeekController::State::Searching;
        });
        match.Run(2);  // Past the start stagger.
    }
};

void HuntingFrame(benchmark::State& state, int hiders, int seekers) {
    Hunt hunt(hiders, seekers);
    for (auto _ : state) {
        hunt.match.Frame();
        if (hunt.match.seek->CurrentState() != BotSeekController::State::Searching) {
            state.PauseTiming();
            hunt.Restart();
            state.ResumeTiming();
        }
    }
    state.counters["seekers"] = static_cast<double>(hunt.match.seek->BotCount());
    state.counters["hiders"] = static_cast<double>(hunt.match.hide->Bots().size());
}

// Eight characters: the player, four hiders and three seekers.
BENCHMARK_CAPTURE(HuntingFrame, SevenBots, 4, 3)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(HuntingFrame, SixteenBots, 9, 7)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
}  // namespace veil::playtest
