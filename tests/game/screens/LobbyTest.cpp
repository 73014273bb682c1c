/*
 * Fills a matchmaking lobby on simulated time and checks who gets a place, in what order the
 * places are revealed and when the match goes on. Begin() sets up both columns and the reveal
 * order at once, so names and columns can be read before any time passes; running the world then
 * shows the slots one after another and finally calls the continuation. The helpers turn the slots
 * into names, column letters and a count.
 */
#include <set>

#include <gtest/gtest.h>

#include "game/screens/MatchmakingUI.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

struct Lobby : testing::Test {
    /// The names in the order they were shown.
    std::vector<std::string> RevealedNames() const {
        std::vector<std::string> names;
        for (const MatchmakingUI::Slot& slot : lobby.revealOrder) names.push_back(slot.label->text);
        return names;
    }
    /// Which column each shown slot is in: 'f' or 'h'.
    std::string RevealedColumns() const {
        std::string columns;
        for (const MatchmakingUI::Slot& slot : lobby.revealOrder) {
            // The column is known from the parent's name; a slot under any other parent counts as
            // a fugitive.
            columns += slot.go->Parent()->name == "HunterBox" ? 'h' : 'f';
        }
        return columns;
    }
    int Shown() const {
        int shown = 0;
        for (const auto* column : {&lobby.fugSlots, &lobby.hunSlots}) {
            for (const MatchmakingUI::Slot& slot : *column) shown += slot.go->ActiveSelf();
        }
        return shown;
    }

    World world;
    MatchmakingUI& lobby = Object::Create("MatchmakingUI").Add<MatchmakingUI>();
    int ready = 0;
};

TEST_F(Lobby, ASeekingPlayerWatchesItFillAndThenTheMatchGoesOn) {
    lobby.Begin(true, [&] { ++ready; });
    // Eight players by default, three of them hunters, leave five fugitives.
    ASSERT_EQ(lobby.fugSlots.size(), 5u);
    ASSERT_EQ(lobby.hunSlots.size(), 3u);
    // The player comes first, then the others alternate, beginning with a fugitive, until one
    // column runs out: h, then f h f h f, then the two fugitives left over.
    EXPECT_EQ(RevealedColumns(), "hfhfhfff");
    const std::vector<std::string> names = RevealedNames();
    EXPECT_EQ(names.front(), "You");
    EXPECT_EQ(lobby.hunSlots[0].bg->sprite, lobby.nameGreen);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 8u) << "no name twice";
    // The player's own slot shows at once, before any time has passed.
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(lobby.counterText->text, "<color=#3FC522>1</color>/8 Player");
    EXPECT_EQ(lobby.hintText->text, "Find the fugitives and catch them before the round ends.");

    // The fill takes 4.5 s, and the last slot appears on its final frame; one frame earlier seven
    // are shown.
    world.Run(4.5f - 1.0f / 60);
    EXPECT_EQ(Shown(), 7);
    world.Run(1.0f / 60);
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(lobby.counterText->text, "<color=#3FC522>8</color>/8 Player");
    EXPECT_FLOAT_EQ(lobby.barFillImg->FillAmount(), 1);
    // The full lobby stays up for a while: the continuation has not run after 0.75 s and has run
    // by 0.85 s.
    world.Run(0.75f);
    EXPECT_EQ(ready, 0);
    world.Run(0.1f);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(lobby.canvasGO->ActiveSelf());
    world.Run(1);
    EXPECT_EQ(ready, 1);
}

TEST_F(Lobby, AHidingPlayerIsTheFirstFugitive) {
    lobby.Begin(false, [&] { ++ready; });
    // Same rule with a fugitive in front: f for the player, then f h f h f h f.
    EXPECT_EQ(RevealedColumns(), "ffhfhfhf");
    EXPECT_EQ(lobby.fugSlots[0].label->text, "You");
    EXPECT_EQ(lobby.hintText->text, "Hide carefully. Don't let the Seeker find you!");
}

TEST_F(Lobby, AnAllHunterLobbyHasNoPlaceForAHidingPlayer) {
    // Equal to the default number of players, so no fugitive place is left.
    lobby.hunterSlots = 8;
    lobby.Begin(false, [&] { ++ready; });
    EXPECT_TRUE(lobby.fugSlots.empty());
    EXPECT_EQ(RevealedColumns(), "hhhhhhhh");
    EXPECT_NE(RevealedNames().front(), "You");
    EXPECT_EQ(Shown(), 1);
}

TEST_F(Lobby, NoFillTimeStillTakesATenthOfASecond) {
    lobby.fillSeconds = 0;
    lobby.Begin(true, [&] { ++ready; });
    world.Run(0.1f - 1.0f / 60);
    EXPECT_LT(Shown(), 8);
    world.Run(1.0f / 60);
    EXPECT_EQ(Shown(), 8);
}

TEST_F(Lobby, ASecondBeginStartsOverAndOnlyItsContinuationRuns) {
    int first = 0;
    lobby.Begin(true, [&] { ++first; });
    world.Run(2);
    lobby.Begin(false, [&] { ++ready; });
    EXPECT_EQ(Shown(), 1);
    // Longer than the second fill and its pause, under 5.4 s together, so a first run still alive
    // would have finished as well.
    world.Run(6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(ready, 1);
}

}  // namespace
}  // namespace veil
