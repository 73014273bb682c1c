/*
 * Plays rounds of BotHideController in a small room and probes HideSpotSearch on its own. A test
 * creates its bots first, because the controller finds them by name, then goes through Controller,
 * BeginCountdown and, for shooting, ToSeekPhase. BeginCountdown shrinks the hiders, tints them and
 * moves them to their spots; the hide clock of 2 s and the seek clock of 5 s follow, and StopMode
 * puts position, scale and colour back. Spot heights are measured from -4.5, the pivot height of a
 * half-size hider on the floor at -8.
 */
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "game/bots/BotHideController.h"
#include "game/bots/HideSpotSearch.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace veil {
namespace {

using testing_rooms::Box;
using testing_rooms::Floor;

/// A room with a floor, a back wall and a sofa; hider bots are capsules standing on the floor.
struct Hiders : testing::Test {
    // Comes first because room and camera are created by their initialisers, in order of
    // declaration, and need a world to go into.
    World world;
    Object& room = Object::Create("Room");
    Object& camera = Object::Create("Main Camera");
    BotHideController* hide = nullptr;

    Hiders() {
        camera.tag = "MainCamera";
        camera.Add<Camera>();
        camera.SetPosition({0, 12, -60});
        Floor(&room);
        Box("Walls_1", &room, {0, 20, 65}, {160, 56, 1}, Color{0.9f, 0.7f, 0.6f, 1});
        Box("Sofa", &room, {0, -4, 10}, {14, 8, 6}, Color{0.2f, 0.4f, 0.8f, 1});
    }
    Object& Bot(const std::string& name, const Vec3& at) {
        Object& bot = Object::Create(name);
        bot.SetPosition(at);
        bot.Add<CharacterController>().radius = 2.2f;
        return bot;
    }
    /// A white skinned body 14 high on the bot's pivot, its one bone the bot itself.
    static SkinnedMeshRenderer& SkinnedBody(Object& bot) {
        auto mesh = std::make_shared<Mesh>(Primitives::Cube({4, 14, 4}), "Body");
        // Each vertex hangs wholly on joint 0, and the bind pose is the identity, so the mesh
        // moves and shrinks with the bot.
        for (std::size_t i = 0; i < mesh->VertexCount(); ++i) {
            mesh->skin.joints.emplace_back(0, 0, 0, 0);
            mesh->skin.weights.emplace_back(1, 0, 0, 0);
        }
        mesh->skin.bindPoses = {Mat4(1)};
        mesh->Apply();
        auto& skin = Object::Create("Body", &bot).Add<SkinnedMeshRenderer>();
        skin.mesh = mesh;
        skin.bones = {Ref<Object>(&bot)};
        skin.SetSharedMaterial(std::make_shared<Material>("Body", Colors::White));
        return skin;
    }
    BotHideController& Controller(std::vector<std::string> names) {
        hide = &Object::Create("BotControllers").Add<BotHideController>();
        hide->hideDelay = 2;
        hide->seekTime = 5;
        hide->wallHideChance = 0;
        world.Run(0);
        hide->SetBots(names);
        return *hide;
    }
    void ToSeekPhase() {
        hide->BeginCountdown();
        // Slightly over the hide delay of 2 s. The assert below leaves just this helper when it
        // fails, not the calling test.
        world.Run(2.05f);
        ASSERT_TRUE(hide->Seeking());
    }
};

TEST_F(Hiders, HitsCountOnlyWhileSeekingAndTakeTheNearestHiderNotBehindAWall) {
    Object& near = Bot("Bot1", {-30, -1, -40});
    Object& far = Bot("Bot2", {-30, -1, -20});
    BotHideController& c = Controller({"Bot1", "Bot2"});
    const Vec3 eye{-30, -1, -70};
    EXPECT_FALSE(c.TryShootAim(eye, {0, 0, 1}, 1000, 2.5f));  // Not yet seeking.
    EXPECT_FALSE(c.TryShoot(&near));
    ToSeekPhase();
    // The spot search moved them; stand them in a line for the shot.
    near.SetPosition({-30, -1, -40});
    // Out of the line of fire, so the misses below are judged against the near hider.
    far.SetPosition({-70, -1, -20});
    struct Miss {
        Vec3 origin, dir;
        float range;
    };
    // The near hider's centre is 0.5 along in the first case, and 30 away against a range of 20 in
    // the second. In the third it lies 1.5 along and 3.2 aside, about 65 degrees off. The last has
    // no direction at all.
    for (const Miss& m : {Miss{{-30, -1, -40.5f}, {0, 0, 1}, 1000},     // Centre within 1 along.
                          Miss{eye, {0, 0, 1}, 20},                     // Beyond the range.
                          Miss{{-31.5f, -1, -43.2f}, {1, 0, 0}, 1000},  // Over 60 degrees off.
                          Miss{eye, {0, 0, 0}, 1000}}) {
        EXPECT_FALSE(c.TryShootAim(m.origin, m.dir, m.range, 2.5f));
    }
    far.SetPosition({-30, -1, -20});
    Object& wall = Box("Room_Wall_3", &room, {-30, 0, -50}, {20, 30, 1});
    wall.SetRotation(FromEuler({0, 180, 0}));  // Its face toward the shooter.
    EXPECT_FALSE(c.TryShootAim(eye, {0, 0, 1}, 1000, 2.5f));
    // With just the collider off the same shot lands, so the wall stopped it through its collider,
    // not its renderer.
    wall.Get<Collider>()->SetEnabled(false);
    Log::Capture log;
    EXPECT_TRUE(c.TryShootAim(eye, {0, 0, 1}, 1000, 2.5f));
    EXPECT_FALSE(near.Active());  // No rig to ragdoll: the hider is put away.
    EXPECT_EQ(log.Count("[BotHide] Hider shot: Bot1 (1 left)"), 1);
    EXPECT_EQ(c.BotCount(), 1);
    // Takes far itself or, if it has one, its first child; either must count as the hider.
    EXPECT_TRUE(c.TryShoot(far.Children().empty() ? &far : far.Children().front()));
    EXPECT_EQ(c.BotCount(), 0);
    world.Run(0);
    EXPECT_TRUE(c.Over());
    EXPECT_EQ(c.StatusText()->text, "ALL FOUND!  You win.");
    EXPECT_FALSE(c.TryShoot(&far));
    c.StopMode();
    EXPECT_FALSE(c.Active());
    // The hider put away by the shot gets its size back too.
    EXPECT_EQ(near.LocalScale(), Vec3(1));
}

TEST_F(Hiders, TheClocksRunThroughTheCountdownAndTheSeekPhaseToTimeUp) {
    Bot("Bot1", {-30, -1, -40});
    BotHideController& c = Controller({"Bot1", "Missing"});
    ASSERT_EQ(c.Bots().size(), 1u);
    c.BeginCountdown();
    EXPECT_EQ(c.TimerSeconds(), 2);
    EXPECT_FLOAT_EQ(c.TimerFraction(), 1);
    EXPECT_TRUE(c.HideCountdownActive());
    EXPECT_EQ(c.StatusText()->text, "WAIT! Hiders are hiding... 2s");
    EXPECT_TRUE(c.StatusCanvas()->Active());  // No round controller: shown as if seeking.
    world.Run(2.05f);
    EXPECT_FALSE(c.HideCountdownActive());
    // About 4.95 s remain, so the display must not cut off the fraction, or it would read 4.
    EXPECT_EQ(c.TimerSeconds(), 5);
    EXPECT_EQ(c.StatusText()->text, "");
    Log::Capture log;
    world.Run(5.1f);
    EXPECT_TRUE(c.Over());
    EXPECT_EQ(c.TimerSeconds(), 0);
    EXPECT_EQ(c.StatusText()->text, "TIME'S UP!");
    EXPECT_EQ(log.Count("[BotHide] Time's up."), 1);
}

TEST_F(Hiders, EachHiderIsShrunkOntoTheFloorHiddenApartAndTinted) {
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        names.push_back("Bot" + std::to_string(i + 1));
        SkinnedBody(Bot(names.back(), {-45.0f + 30 * i, -1, -48}));
    }
    for (int i = 0; i < 4; ++i) {
        Box("Chair_" + std::to_string(i), &room, {-60.0f + 40 * i, -5, 30}, {6, 6, 6},
            Color{0.2f + 0.2f * i, 0.5f, 0.3f, 1});
    }
    BotHideController& c = Controller(names);
    c.BeginCountdown();
    std::vector<Vec3> spots;
    for (const auto& bot : c.Bots()) {
        SCOPED_TRACE(bot.tf->name);
        EXPECT_FLOAT_EQ(bot.tf->LocalScale().x, 0.5f);
        // At half scale the 14 high body measures 7, so its pivot has to drop from -1 to -4.5 for
        // the feet to stay at -8.
        EXPECT_NEAR(bot.smr->WorldBounds().min.y, -8, 0.1f);
        EXPECT_NE(bot.smr->GetMaterial()->baseColor, Colors::White);
        EXPECT_NE(bot.tf->Position(), bot.originPos);
        for (const Vec3& other : spots) EXPECT_GE(Distance(other, bot.tf->Position()), 20);
        spots.push_back(bot.tf->Position());
    }
    c.StopMode();
    for (const auto& bot : c.Bots()) {
        EXPECT_EQ(bot.tf->Position(), bot.originPos);
        EXPECT_EQ(bot.tf->LocalScale(), Vec3(1));
        EXPECT_EQ(bot.smr->GetMaterial()->baseColor, Colors::White);
    }
}

TEST_F(Hiders, SpotsAreSpreadOrFarthestAndRunOutWithTheCandidates) {
    for (int i = 0; i < 5; ++i) Bot("Bot" + std::to_string(i + 1), {0, -1, -48});
    BotHideController& c = Controller({"Bot1", "Bot2", "Bot3", "Bot4", "Bot5"});
    HideSpotSearch search(c);
    // Best first, 10 apart along x: 0, 10, 20, 30, 40.
    std::vector<HideSpotSearch::Cand> cands;
    for (int i = 0; i < 5; ++i) cands.push_back({{10.0f * i, 0, 0}, 5.0f - i});
    // From best to worst, 0 is taken, 10 is too near, 20 is taken, 30 is too near and 40 is taken.
    // Then 10 and 30 are both 10 from a taken spot, so the earlier one goes first.
    const auto pairs = search.AssignFromCands(cands);
    ASSERT_EQ(pairs.size(), 5u);
    EXPECT_EQ(pairs[0].second.x, 0);
    EXPECT_EQ(pairs[1].second.x, 20);
    EXPECT_EQ(pairs[2].second.x, 40);
    EXPECT_EQ(pairs[3].second.x, 10);  // None left 20 from all taken: the farthest, earliest.

    std::vector<HideSpotSearch::Cand> few{{{0, 0, 0}, 3}, {{50, 0, 0}, 2}, {{90, 0, 0}, 1}};
    // Five hiders share three candidates, so two go without a spot.
    EXPECT_EQ(search.AssignFromCands(few).size(), 3u);
}

TEST_F(Hiders, FurnitureIsTheMidSizedPiecesWhoseNamesDoNotRuleThemOut) {
    struct Case {
        const char* name;
        Vec3 size;
        bool furniture;
    };
    // Armchair is long at 22 but still counts. Stool is too thin at 1.5, Bench too long at 30 and
    // Crate too low at 2.9; the others test names.
    for (const Case& c : {Case{"Armchair", {22, 8, 6}, true}, Case{"Stool", {1.5f, 4, 1.5f}, false},
                          Case{"Bench", {30, 4, 4}, false}, Case{"Crate", {4, 2.9f, 4}, false},
                          Case{"Cards_Deck", {4, 4, 4}, false}, Case{"WallShelf", {6, 8, 3}, false},
                          Case{"BackDoor", {6, 12, 1}, false}}) {
        Box(c.name, &room, {0, 0, -20}, c.size);
    }
    BotHideController& c = Controller({});
    c.BeginCountdown();
    std::vector<std::string> names;
    for (const auto& piece : c.hideObjects) names.push_back(piece->Owner().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Sofa", "Armchair"}));
    // A piece right above the player: the spot lies on its +z side.
    const Vec3 spot = HideSpotSearch::HideSpotBehind(*c.hideObjects[0], {0, -1, 10}, -4.5f);
    // The sofa's centre at z 10, plus half its longer side of 14, plus a gap of 2. Its half depth
    // of 3 plays no part, although the spot lies along z.
    EXPECT_NEAR(spot.z, 10 + 7 + 2, 1e-4f);
    EXPECT_EQ(spot.y, -4.5f);
}

TEST_F(Hiders, TheBackgroundLooksPastInvisibleRampsAndClingsStayOnTallSurfaces) {
    BotHideController& c = Controller({});
    HideSpotSearch search(c);
    Object& ramp = Object::Create("StairRamp_Auto1", &room);  // A collider that nothing draws.
    ramp.SetPosition({0, -2, 30});
    ramp.Add<BoxCollider>().SetSize({20, 20, 1});
    // The ray runs away from the player, past the spot at z 20, and meets the ramp's collider at z
    // 29.5 before the wall at 64.5.
    const Color behind = search.ColorBehind({0, -4.5f, 20}, {0, -4.5f, -60});
    EXPECT_NEAR(behind.r, 0.9f, 0.01f);  // The back wall, not white.
    EXPECT_NEAR(behind.g, 0.7f, 0.01f);

    Object& low = Box("Cupboard", &room, {-40, -4, 0}, {6, 8, 6});
    Vec3 spot;
    Quat rot;
    Color camo;
    // The cupboard's top at 0 is 4.5 above the base height, short of the 6 at which clinging
    // starts.
    EXPECT_FALSE(
        search.TryWallSpot(*low.Get<MeshRenderer>(), {0, -1, -40}, -4.5f, spot, rot, camo));
    Object& tall = Box("Wardrobe", &room, {-40, 10, 40}, {10, 36, 6});
    // Repeated because the height may differ from call to call; each one must fall between 1.5 and
    // 11.5.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(
            search.TryWallSpot(*tall.Get<MeshRenderer>(), {0, -1, -40}, -4.5f, spot, rot, camo));
        EXPECT_GE(spot.y, -4.5f + 6);
        EXPECT_LE(spot.y, -4.5f + 16);
        EXPECT_NEAR(spot.z, 37 - 2, 0.01f);  // On the face toward the player, 2 out.
        EXPECT_LT((rot * Axis::Forward).z, -0.99f);
    }
}

}  // namespace
}  // namespace veil
