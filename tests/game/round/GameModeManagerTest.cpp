#include <gtest/gtest.h>

#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "game/screens/MatchmakingUI.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/store/PlainPrefs.h"

namespace veil {
namespace {

struct Round : testing::Test {
    World world;
    Object& player = Object::Create("Player");
    MeshRenderer& body = Object::Create("Body", &player).Add<MeshRenderer>();

    GameModeManager& Start() {
        player.SetPosition({1, 2, 3});
        player.SetLocalScale({0.5f, 0.5f, 0.5f});
        auto& gmm = Object::Create("GameMode").Add<GameModeManager>();
        world.Run(0);
        return gmm;
    }
};

TEST_F(Round, HomeStateHidesThePlayerAndASeekingRoundShowsIt) {
    Use<PlainPrefs>().SetInt("SelectedLevel", 2);
    GameModeManager& gmm = Start();
    EXPECT_FALSE(gmm.RoundActive());
    EXPECT_FALSE(body.Enabled());
    EXPECT_TRUE(gmm.playerHomeCaptured);

    Log::Capture log;
    player.SetLocalScale({0.2f, 0.2f, 0.2f});
    player.SetPosition({50, 0, 0});
    gmm.StartMode1();
    EXPECT_TRUE(gmm.RoundActive());
    EXPECT_TRUE(gmm.PlayerIsSeeker());
    EXPECT_TRUE(body.Enabled());
    EXPECT_EQ(player.Position(), Vec3(1, 2, 3));
    EXPECT_EQ(player.LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(log.Count("[GameMode] Round start: playerSeeker=True -> hiderBots=0, seekerBots=0 "
                        "(of 0 spawned)"),
              1);
    // Without bot controllers only the player counts, on its own side.
    EXPECT_EQ(gmm.HuntersLeft(), 1);
    EXPECT_EQ(gmm.FugitivesLeft(), 0);
    EXPECT_EQ(gmm.TimerSeconds(), 0);

    gmm.StartMode2();  // A replay starts while the last round is still active.
    EXPECT_TRUE(gmm.RoundActive());
    EXPECT_EQ(gmm.FugitivesLeft(), 1);
    EXPECT_EQ(gmm.HuntersLeft(), 0);

    gmm.ShowMenu();
    EXPECT_FALSE(gmm.RoundActive());
    EXPECT_FALSE(body.Enabled());
}

TEST_F(Round, TheLevelTableGivesTheSpawnAndHomeSelectsTheFirstMap) {
    Use<PlainPrefs>().SetInt("SelectedLevel", 1);
    auto& table = Object::Create("Levels").Add<LevelManager>();
    table.levels.resize(2);
    table.levels[0].playerSpawnPos = {10, -1, 4};
    table.levels[1].playerSpawnPos = {-10, -1, 4};
    GameModeManager& gmm = Start();
    EXPECT_EQ(Use<PlainPrefs>().GetInt("SelectedLevel"), 0);
    EXPECT_EQ(player.Position(), Vec3(10, -1, 4));

    table.SetLevel(1);
    gmm.RefreshSelectedLevel();
    EXPECT_EQ(player.Position(), Vec3(-10, -1, 4));
    gmm.StartMode2();
    table.SetLevel(0);
    gmm.RefreshSelectedLevel();  // Ignored during a round.
    EXPECT_EQ(player.Position(), Vec3(-10, -1, 4));
}

}  // namespace
}  // namespace veil
