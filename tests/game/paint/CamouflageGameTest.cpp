/*
 * Plays the colour-matching mini-game through its public calls and reads the score, lives, state
 * and labels it leaves. A round goes from picking a colour through judging to the next round, and
 * time must be run after each attempt to get past judging.
 */
#include <gtest/gtest.h>

#include "game/paint/CamouflageGame.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

struct MiniGame : testing::Test {
    World world;
    CamouflageGame& game = Object::Create("Game").Add<CamouflageGame>();
    MiniGame() { world.Run(0); }

    /// Paints the creature so that it matches the background exactly by `match`.
    void Hide(float match) {
        // Fixes the pass mark, so that 1.0 wins and 0.6 loses whatever the game's own setting is.
        game.winThreshold = 0.85f;
        // Inverts the match formula, in which √3, the distance from black to white, counts as no
        // match. A match of 0.6 needs a distance of 0.4 × 1.732 = 0.693, put wholly on red and
        // turned towards its roomier side: 0.9 becomes about 0.207.
        const float distance = (1 - match) * std::sqrt(3.0f);
        Color c = game.targetColor;
        c.r = c.r > 0.5f ? c.r - distance : c.r + distance;
        game.PickColor(c);
        game.HideOrRetry();
    }
};

TEST_F(MiniGame, NewRoundsStartClearlyApartAndTheClockShowsWholeSeconds) {
    for (int i = 0; i < 20; ++i) {
        EXPECT_LE(CamouflageGame::Match(game.targetColor, game.veilskinColor), 0.5f);
        EXPECT_EQ(game.timerText->text, "8");
        Hide(1.0f);
        world.Run(1.0f);
    }
    // Less than a second is left, and the label rounds up, so it shows 1 rather than 0.
    world.Run(7.5f);
    EXPECT_EQ(game.timerText->text, "1");
}

TEST_F(MiniGame, ScoresTheMatchTheTimeLeftAndTheStreak) {
    world.Run(3.8f);  // 4.2 seconds left: 5 × 5 for the time.
    Hide(1.0f);
    EXPECT_EQ(game.score, 100 + 25);
    EXPECT_EQ(game.state, CamouflageGame::State::Resolving);
    game.PickColor(Colors::Black);  // Ignored while judging.
    world.Run(1.0f);
    ASSERT_EQ(game.state, CamouflageGame::State::Playing);
    Hide(1.0f);
    world.Run(1.0f);
    const int before = game.score;
    // Hidden at the very start of a round, so all 8 seconds count at 5 points each, giving the 40.
    Hide(1.0f);
    EXPECT_EQ(game.score - before, 100 + 40 + 20);  // The third win in a row.
}

TEST_F(MiniGame, PoorMatchesCostLivesUntilARetry) {
    for (int life = 3; life > 0; --life) {
        Hide(0.6f);
        EXPECT_EQ(game.streak, 0);
        world.Run(1.2f);
    }
    EXPECT_EQ(game.state, CamouflageGame::State::GameOver);
    EXPECT_EQ(game.hideLabel->text, "RETRY");
    EXPECT_EQ(game.livesText->text, "Lives 0    Streak 0");
    // The same call that submits a colour during play starts a new game once the lives are gone.
    game.HideOrRetry();
    EXPECT_EQ(game.lives, 3);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.state, CamouflageGame::State::Playing);
}

TEST_F(MiniGame, RunningOutOfTimeIsJudged) {
    world.Run(8.1f);
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(game.messageText->text, "Too slow - Spotted!");
}

}  // namespace
}  // namespace veil
