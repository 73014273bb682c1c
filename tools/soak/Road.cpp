/*
 * Steers the game to fixed points of a match by polling its state and running frames until the
 * wanted one is reached. ReachHome gets from start-up to a settled home screen, StartRound leaves
 * it for a round, ReachHunt waits for the seekers, and GoHome goes back. The waits are bounded in
 * game time, not wall time, and throw std::runtime_error when they run out. Everything acts on the
 * scene that is live at the time of the call, so components are looked up afresh and not kept.
 */
#include "Road.h"

#include <algorithm>
#include <stdexcept>

#include "game/bots/BotSeekController.h"
#include "game/round/LevelManager.h"
#include "game/screens/HomeUI.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Find.h"

namespace veil::soak {

namespace {

constexpr float HomeWithinSeconds = 120;
constexpr float HuntWithinSeconds = 120;
constexpr float HomeSettleSeconds = 1;
constexpr float AfterHuntStartsSeconds = 2;

bool EndsWith(const std::string& text, const std::string& tail) {
    // The length test must come first: with a shorter text the subtraction would wrap round to a
    // huge position.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

HomeUI& Home() {
    HomeUI* home = FindComponent<HomeUI>();
    if (!home) throw std::runtime_error("the game scene has no home screen");
    return *home;
}

}  // namespace

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void ReachHome(playtest::Driver& driver) {
    World& world = driver.GetWorld();
    // The home screen counts once it has stood for a while, its start steps all run.
    float homeFor = 0;
    for (float waited = 0; waited < HomeWithinSeconds; waited += 0.25f) {
        const playtest::Json answer = driver.Run("buttons");
        bool home = false;
        for (const auto& button : answer["buttons"]) {
            const std::string path = button.get<std::string>();
            if (EndsWith(path, "/AdClose")) {
                driver.Run("tap " + path);
                // The remaining paths were listed before the tap, so the next round asks again.
                break;
            }
            home = home || EndsWith(path, "HomeCanvas/BtnHide");
        }
        // One poll without the button starts the count again. Polls are 0.25 s apart and the sum
        // must exceed 1, so the fifth sighting in a row returns.
        homeFor = home ? homeFor + 0.25f : 0;
        if (homeFor > HomeSettleSeconds) return;
        world.Run(0.25f);
    }
    throw std::runtime_error("the home screen did not come");
}

int RoomCount() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->Count() : 0;
}

void SelectRoom(int index) {
    // Without a level manager nothing is selected and no error is raised; RoomCount then gives 0
    // and CurrentRoom "?".
    if (LevelManager* levels = LevelManager::Instance()) levels->SetLevel(index);
}

std::string CurrentRoom() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentRoomName() : "?";
}

double StartRound(playtest::Driver& driver, bool playerSeeks) {
    // Looked up before the clock starts, so the search is not part of the measured time.
    HomeUI& home = Home();
    const auto start = std::chrono::steady_clock::now();
    if (playerSeeks) {
        home.PlayAgainSeek();
    } else {
        home.PlayAgainHide();
    }
    driver.GetWorld().Step(playtest::Driver::FrameSeconds);
    return MillisecondsSince(start);
}

void ReachHunt(playtest::Driver& driver) {
    World& world = driver.GetWorld();
    for (float waited = 0; waited < HuntWithinSeconds; waited += 0.25f) {
        const BotSeekController* seek = FindComponent<BotSeekController>();
        // A missing seeker is treated like one not yet searching, as the bots may not exist at
        // first.
        if (seek && seek->CurrentState() == BotSeekController::State::Searching) {
            world.Run(AfterHuntStartsSeconds);
            return;
        }
        world.Run(0.25f);
    }
    std::string log;
    const playtest::Json state = driver.Run("state");
    for (const auto& line : state["log"]) log += "\n  " + line.get<std::string>();
    throw std::runtime_error("the seekers did not start their search; the game said:" + log);
}

void GoHome(playtest::Driver& driver) {
    Home().GoHome();
    driver.GetWorld().Run(0.5f);
}

// Counts Animator components, so the result is the number of characters only while each has
// exactly one.
int CountCharacters() { return int(FindComponents<Animator>().size()); }

}  // namespace veil::soak
