/*
 * Takes a round controller through menu, round, replay and level changes, and checks what it does
 * to the player, the team counts and the bots. `Round` supplies just a player with a renderer, so
 * its tests show a round without bots or lobby, while `Teams` adds both bot controllers, a roster
 * and a lobby. Prefs, level table and parents are arranged before Start(), because the player's
 * home pose is taken while the manager starts. After that StartMode1() puts the player among the
 * seekers, StartMode2() among the hiders, and ShowMenu() ends the round.
 */
#include <gtest/gtest.h>

#include "game/bots/BotHideController.h"
#include "game/bots/BotManager.h"
#include "game/bots/BotSeekController.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "game/screens/MatchmakingUI.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/store/PlainPrefs.h"

namespace veil {
namespace {

// `world` stays the first member: members are built in declaration order, and the objects below
// are created in it.
struct Round : testing::Test {
    World world;
    Object& player = Object::Create("Player");
    MeshRenderer& body = Object::Create("Body", &player).Add<MeshRenderer>();

    // Poses the player first and adds the manager second, so that (1, 2, 3) at scale 0.5 is what
    // gets captured as home. By the return from here the manager has started and the menu state is
    // in force.
    GameModeManager& Start() {
        player.SetPosition({1, 2, 3});
        player.SetLocalScale({0.5f, 0.5f, 0.5f});
        auto& gmm = Object::Create("GameMode").Add<GameModeManager>();
        world.Run(0);
        return gmm;
    }
};

TEST_F(Round, HomeStateHidesThePlayerAndASeekingRoundShowsIt) {
    // A level is stored but no level table exists, so the player's own starting pose has to serve
    // as the spawn.
    Use<PlainPrefs>().SetInt("SelectedLevel", 2);
    GameModeManager& gmm = Start();
    EXPECT_FALSE(gmm.RoundActive());
    EXPECT_FALSE(body.Enabled());
    EXPECT_TRUE(gmm.playerHomeCaptured);

    Log::Capture log;
    // Disturbs scale and place after home was captured. The round start has to bring back both,
    // from x = 50 to 1 and from 0.2 to 0.5.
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
    // The counts have changed sides, from one hunter to one fugitive: the replay works them out
    // afresh and keeps nothing of the round before.
    EXPECT_EQ(gmm.FugitivesLeft(), 1);
    EXPECT_EQ(gmm.HuntersLeft(), 0);

    gmm.ShowMenu();
    EXPECT_FALSE(gmm.RoundActive());
    EXPECT_FALSE(body.Enabled());
}

TEST_F(Round, TheLevelTableGivesTheSpawnAndHomeSelectsTheFirstMap) {
    // 1 is a valid index in the two-row table below, so the 0 read after Start() comes from the
    // return to the first map and not from clamping.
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

TEST_F(Round, APlayerFoundByAPartOfItIsPlacedAndShownWhole) {
    Object& rig = Object::Create("Rig");
    // The parent is set before Start(), so the manager finds the rig as the player's root and
    // captures the rig's pose at the origin.
    player.SetParent(&rig);
    GameModeManager& gmm = Start();
    rig.SetPosition({40, 0, 0});
    // Differs on purpose from the (1, 2, 3) that Start() gave the part. Had the part been put home
    // instead of its root, this local position would not survive the round start.
    player.SetLocalPosition({0, 0, 0});
    gmm.StartMode2();
    EXPECT_EQ(rig.Position(), Vec3(0, 0, 0)) << "the root goes back to where it started";
    EXPECT_EQ(player.LocalPosition(), Vec3(0, 0, 0)) << "the part keeps its place on it";
    EXPECT_TRUE(body.Enabled());
}

/// A floor for the bots, both bot controllers, a roster of capsule bots and the lobby.
struct Teams : Round {
    Object& room = Object::Create("Room");
    MatchmakingUI& lobby = Object::Create("Lobby").Add<MatchmakingUI>();
    Object& controllers = Object::Create("BotControllers");
    BotHideController& hide = controllers.Add<BotHideController>();
    BotSeekController& seek = controllers.Add<BotSeekController>();
    BotManager& roster = Object::Create("BotManager").Add<BotManager>();

    Teams() {
        // The slab is 1 thick around y = -8.5, so its top lies at -8. A bot 14 high with its
        // middle at -1 reaches down to the same height and stands on it.
        Object& floor = Object::Create("Floor", &room);
        floor.SetPosition({0, -8.5f, 0});
        auto mesh = std::make_shared<Mesh>(Primitives::Cube({160, 1, 160}), "Floor");
        floor.Add<MeshRenderer>(mesh,
                                std::make_shared<Material>("Floor", Color{0.8f, 0.6f, 0.4f, 1}));
        floor.Add<MeshCollider>().SetMesh(mesh->SharedGeometry());
        roster.botPrefab = std::make_shared<Template>("Bot", [](Object& bot) {
            bot.SetPosition({0, -1, 0});
            auto& body = bot.Add<CharacterController>();
            body.radius = 2.2f;
            body.height = 14;
        });
    }
};

// The roster spawns once, for the lobby of the first round; later rounds split those same seven
// bots for whatever the lobby says then.
TEST_F(Teams, EachRoundSplitsTheSpawnedBotsHidersFirstAndLeavesTheRestOut) {
    // `total` and `hunters` are the lobby's settings, `hiders` and `seekers` the bots expected
    // from them. The player fills one place on its own side: with 8 players and 3 hunters, a
    // seeking player leaves 5 hider and 2 seeker places, a hiding one 4 and 3. With 12 and 3 there
    // are 9 hider places, which use up all seven bots.
    struct Case {
        int total, hunters;
        bool playerSeeks;
        int hiders, seekers;
    };
    const Case cases[] = {
        {8, 3, true, 5, 2},   // The lobby's defaults: all seven take part.
        {8, 3, false, 4, 3},  // The hiding player takes a hider's place.
        {12, 3, true, 7, 0},  // Fewer bots than places: the hiders are served first.
        {4, 2, false, 1, 2},  // More bots than places: four are shown but play no part.
        {8, 1, true, 7, 0},   // A lone seeking player: no seeker bots.
    };
    GameModeManager& gmm = Start();
    // One manager plays the rows in turn without a return to the menu, so a role left over from
    // the row before would spoil the counts. The last row needs as hiders even the four bots that
    // the row before it left out.
    for (const Case& c : cases) {
        lobby.totalPlayers = c.total;
        lobby.hunterSlots = c.hunters;
        Log::Capture log;
        c.playerSeeks ? gmm.StartMode1() : gmm.StartMode2();
        EXPECT_EQ(log.Count(fmt::format("[GameMode] Round start: playerSeeker={} -> hiderBots={}, "
                                        "seekerBots={} (of 7 spawned)",
                                        c.playerSeeks ? "True" : "False", c.hiders, c.seekers)),
                  1)
            << c.total << " players, " << c.hunters << " hunters";
        // The seekers go after the player just when the player hides; otherwise the hider bots are
        // their targets.
        EXPECT_EQ(seek.chasePlayer, !c.playerSeeks);
        EXPECT_EQ(seek.BotCount(), c.seekers);
        EXPECT_EQ(seek.Active(), c.seekers > 0) << "seekers start only when there are some";
        EXPECT_EQ(seek.Targets().size(), static_cast<std::size_t>(c.hiders))
            << "the seekers' targets are the hider bots, started or not";
        EXPECT_TRUE(hide.HideCountdownActive());
        for (const Ref<Object>& bot : roster.Bots()) EXPECT_TRUE(bot->ActiveSelf());
    }
    // The menu stops both controllers and switches the bots off without removing them from the
    // roster, which leaves them there for a later round.
    gmm.ShowMenu();
    EXPECT_FALSE(seek.Active());
    EXPECT_FALSE(hide.HideCountdownActive());
    for (const Ref<Object>& bot : roster.Bots()) EXPECT_FALSE(bot->ActiveSelf());
}

}  // namespace
}  // namespace veil
