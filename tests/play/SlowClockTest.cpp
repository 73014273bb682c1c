// Whole matches on a slow device's clock, where the hiders' search for their spots spreads over
// several frames: the paths that the frame clock never takes, since on it the search always ends
// in the call that begins it.
#include <gtest/gtest.h>

#include "BotMatch.h"
#include "Road.h"
#include "game/bots/BotSeekController.h"
#include "game/player/Ragdoll.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "game/screens/CharacterSelect.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Find.h"

namespace veil::playtest {
namespace {

using State = BotSeekController::State;

/// Milliseconds that each read of the real clock takes: past the search's slice of 4, so that
/// every piece of furniture is scored in a frame of its own.
constexpr double SlowMs = 5;

/// Where each hider stands.
std::vector<Vec3> Spots(const BotMatch& match) {
    std::vector<Vec3> spots;
    for (const auto& bot : match.hide->Bots()) spots.push_back(bot.tf->Position());
    return spots;
}

/// Every hider that is still standing stands where it did.
void ExpectUnmoved(const BotMatch& match, const std::vector<Vec3>& spots) {
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const auto& bot = match.hide->Bots()[i];
        if (bot.Standing()) {
            EXPECT_EQ(bot.tf->Position(), spots[i]) << bot.tf->name;
        }
    }
}

struct Round {
    int room;
    bool playerSeeks;
};

class SlowRound : public testing::TestWithParam<Round> {};

TEST_P(SlowRound, HidesEveryHiderOverSeveralFramesAsTheFrameClockDoesInOne) {
    BotMatch match{4, SlowMs};
    match.Start(GetParam().room, GetParam().playerSeeks);
    const int hiders = static_cast<int>(match.hide->Bots().size());
    ASSERT_GT(hiders, 0);
    EXPECT_EQ(match.HidersWaiting(), hiders) << "the search is under way after the first frame";
    int frames = 1;
    while (match.HidersWaiting() > 0 && frames < 200) {
        EXPECT_TRUE(match.HidersWaiting() == hiders) << "the hiders take their spots together";
        match.Frame();
        ++frames;
    }
    EXPECT_GT(frames, 10) << "the scoring spread over frames";
    EXPECT_EQ(match.seek->CurrentState(), State::Grace) << "well within the countdown";
    for (const auto& bot : match.hide->Bots()) EXPECT_EQ(match.NotHidden(bot), "") << bot.tf->name;

    // The hunt finds them where they hid; none is moved again.
    const std::vector<Vec3> spots = Spots(match);
    match.RunUntil(40, [&] { return match.seek->CurrentState() == State::Searching; });
    ASSERT_EQ(match.seek->CurrentState(), State::Searching);
    ExpectUnmoved(match, spots);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, SlowRound,
                         testing::Values(Round{0, false}, Round{0, true}, Round{1, false},
                                         Round{1, true}, Round{2, false}, Round{2, true}),
                         [](const auto& info) {
                             return fmt::format("Room{}{}", info.param.room + 1,
                                                info.param.playerSeeks ? "Seeking" : "Hiding");
                         });

// The hiding player's start button ends the countdown at once; were the hiders still searching,
// the seekers would shoot them where they spawned and the search would then move the fallen.
TEST(SlowClock, TheStartButtonPutsTheHidersInTheirSpotsBeforeTheHuntBegins) {
    BotMatch match{3, SlowMs};
    match.Start(2, false);
    const int hiders = static_cast<int>(match.hide->Bots().size());
    match.Frame();
    match.seek->SkipGrace();  // As the button does; the match has no display to tap it on.
    ASSERT_EQ(match.HidersWaiting(), hiders) << "pressed while the search is under way";
    match.RunUntil(1, [&] { return match.seek->CurrentState() == State::Searching; });
    ASSERT_EQ(match.seek->CurrentState(), State::Searching);
    for (const auto& bot : match.hide->Bots()) EXPECT_EQ(match.NotHidden(bot), "") << bot.tf->name;

    const std::vector<Vec3> spots = Spots(match);
    match.Run(3);
    ExpectUnmoved(match, spots);
}

// Home, pressed while the hiders are still searching, ends the search with the round: nothing of
// it runs on at home, and the next round's hiders hide as ever.
TEST(SlowClock, HomeDuringTheSearchEndsItWithTheRound) {
    BotMatch match{6, SlowMs};
    const auto ask = [&](const std::string& line) {
        const Json answer = match.driver.Run(line);
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
    };
    for (const char* line : IntoAHidingMatch) ask(line);
    ask("until Joystick 30");
    ask("tap MatchButtonsCanvas/BtnSettings");
    const int hiders = static_cast<int>(match.hide->Bots().size());
    ASSERT_GT(hiders, 0);
    ASSERT_EQ(match.HidersWaiting(), hiders) << "Home is pressed while the search is under way";
    ask("tap SettingsCanvas/Popup/HomeBtn");
    ask("until HomeCanvas/BtnSeek 5");
    EXPECT_FALSE(match.gmm->RoundActive());
    match.Run(2);
    for (const auto& bot : match.hide->Bots()) {
        EXPECT_EQ(bot.tf->Position(), bot.originPos) << bot.tf->name;
        EXPECT_EQ(bot.anim->GetInteger(BotHideController::PoseHash), 0) << bot.tf->name;
        EXPECT_EQ(bot.smr->GetMaterial()->baseColor, bot.originColor) << bot.tf->name;
    }

    match.Start(0, true);
    match.RunUntil(3, [&] { return match.HidersWaiting() == 0; });
    for (const auto& bot : match.hide->Bots()) EXPECT_EQ(match.NotHidden(bot), "") << bot.tf->name;
}

// Another character, chosen while the hiders are still searching, reloads the game scene: the old
// search goes with its scene, and the new scene's first round hides its hiders as ever.
TEST(SlowClock, ACharacterChangeDuringTheSearchLeavesNothingOfItBehind) {
    BotMatch match{8, SlowMs};
    match.Start(1, true);
    ASSERT_GT(match.HidersWaiting(), 0);
    FindComponent<CharacterSelect>()->Select(1);
    match.Run(1);
    match.FindParts();
    EXPECT_EQ(match.player, FindActive("Vavi"));
    EXPECT_FALSE(match.hide->Active()) << "the new scene waits at home";
    for (const std::string& line : match.TakeLog()) {
        EXPECT_FALSE(line.starts_with("error: ")) << line;
    }

    match.Start(1, true);
    match.RunUntil(3, [&] { return match.HidersWaiting() == 0; });
    for (const auto& bot : match.hide->Bots()) EXPECT_EQ(match.NotHidden(bot), "") << bot.tf->name;
}

// Spots on open floor are added when furniture is short, and need a navigation mesh. The round
// start removes the last one, and the seekers bake theirs right after the search begins: so on the
// frame clock the hiders beyond the furniture stay unhidden, while on a slow device the seekers'
// mesh is there when the scoring ends and every hider hides.
TEST(SlowClock, FewPiecesLeaveHidersUnhiddenUnlessTheSeekersMeshLandsFirst) {
    for (const double ms : {0.0, SlowMs}) {
        SCOPED_TRACE(ms > 0 ? "on a slow clock" : "on the frame clock");
        BotMatch match{2, ms};
        match.Start(0, true);
        constexpr int Kept = 2;
        int kept = 0;
        for (const Ref<Renderer>& piece : match.hide->hideObjects) {
            if (kept++ >= Kept) piece->Owner().SetActive(false);
        }
        match.Start(0, true);
        ASSERT_EQ(match.hide->hideObjects.size(), std::size_t(Kept));
        match.Run(0.5f);
        const int hiders = static_cast<int>(match.hide->Bots().size());
        ASSERT_GT(hiders, Kept);
        if (ms == 0) {
            EXPECT_EQ(match.HidersWaiting(), hiders - Kept);
            continue;
        }
        for (const auto& bot : match.hide->Bots()) {
            EXPECT_EQ(match.NotHidden(bot), "") << bot.tf->name;
        }
    }
}

}  // namespace
}  // namespace veil::playtest
