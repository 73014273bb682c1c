#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "game/bots/BotLook.h"
#include "game/bots/BotSeekController.h"
#include "game/bots/SeekerPatrol.h"
#include "game/common/SurfaceColor.h"
#include "game/paint/VeilskinPaint.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Texture.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace veil {
namespace {

using testing_rooms::Box;
using testing_rooms::Floor;

/// An open floor with a wall across its far end, the hiding player and seeker capsules.
struct Seekers : testing::Test {
    World world;
    Object& room = Object::Create("Room");
    Object& player = Object::Create("Player");
    BotSeekController* seek = nullptr;

    Seekers() {
        Floor(&room);
        Box("Walls_1", &room, {0, 20, 60}, {160, 56, 1}, Color{0.9f, 0.7f, 0.6f, 1});
        player.Add<CharacterController>().radius = 1;
        Box("Body", &player, {}, {2, 7, 2}, Colors::White, false).SetLocalPosition({0, -3.5f, 0});
        Place(player, {0, -1, 0});
    }
    static void Place(Object& o, const Vec3& at, float yaw = 0) {
        auto* cc = o.Get<CharacterController>();
        if (cc) cc->SetEnabled(false);
        o.SetPose(at, FromEuler({0, yaw, 0}));
        if (cc) cc->SetEnabled(true);
    }
    Object& Bot(const std::string& name, const Vec3& at) {
        Object& bot = Object::Create(name);
        bot.SetPosition(at);
        auto& cc = bot.Add<CharacterController>();
        cc.radius = 2.2f;
        cc.height = 14;
        return bot;
    }
    BotSeekController& Start(std::vector<std::string> names) {
        seek = &Object::Create("BotControllers").Add<BotSeekController>();
        seek->graceTime = 0;
        world.Run(0);
        seek->SetBots(names);
        seek->StartSeeking();
        return *seek;
    }
    /// Puts a seeker back where the test wants it after the reset has ringed it round the player.
    void Stand(const std::string& name, const Vec3& at, float yaw) {
        Place(*FindActive(name), at, yaw);
    }
};

TEST_F(Seekers, AClosePlayerIsSpottedFrozenInTimeThenShotAndCaught) {
    Bot("Bot1", {0, -1, -30});
    BotSeekController& c = Start({"Bot1"});
    EXPECT_FLOAT_EQ(player.LocalScale().x, 0.5f);  // Shrunk to hide.
    world.Run(0.05f);
    ASSERT_EQ(c.CurrentState(), BotSeekController::State::Searching);
    Log::Capture log;
    Stand("Bot1", {0, -1, -8}, 0);  // Inside the catch distance, facing the player.
    world.Run(0.05f);
    ASSERT_TRUE(c.Spotting());
    EXPECT_EQ(log.Count("[BotSeek] Player SPOTTED by Bot1 — shot in 3s"), 1);
    const float frozen = c.TimeLeft();
    world.Run(2.5f);
    EXPECT_EQ(c.TimeLeft(), frozen);  // The hunt clock waits for the sequence.
    EXPECT_EQ(log.Count("[BotSeek] Player was FOUND by"), 0);
    world.Run(2.1f);  // The shot, and the catch by its hit or 1.5 s after it.
    EXPECT_EQ(log.Count("[BotSeek] Player was FOUND by Bot1!"), 1);
    EXPECT_EQ(c.CurrentState(), BotSeekController::State::Over);
    EXPECT_EQ(c.ResultText()->text, "SPOTTED!\nFound by Bot1.");
    c.StopMode();
    EXPECT_FALSE(c.Spotting());
    EXPECT_FLOAT_EQ(player.LocalScale().x, 1);
}

TEST_F(Seekers, APlayerNobodySeesOutlastsTheClock) {
    Bot("Bot1", {0, -1, -30});
    Box("Walls_2", &room, {0, 20, -20}, {160, 56, 1});  // Between the bot and the player.
    BotSeekController& c = Start({"Bot1"});
    c.roundTime = 0.5f;
    c.StartSeeking();
    Stand("Bot1", {0, -1, -40}, 0);
    world.Run(0.7f);
    EXPECT_EQ(c.CurrentState(), BotSeekController::State::Over);
    EXPECT_EQ(c.ResultText()->text, "YOU STAYED HIDDEN!\nYou win.");
    EXPECT_EQ(c.TimerSeconds(), 0);
}

TEST_F(Seekers, ASpotInTheClocksLastFrameStillEndsInTheCatch) {
    Bot("Bot1", {0, -1, -30});
    BotSeekController& c = Start({"Bot1"});
    c.roundTime = 0.1f;
    c.StartSeeking();
    world.Step(1.0f / 60);
    ASSERT_EQ(c.CurrentState(), BotSeekController::State::Searching);
    Log::Capture log;
    Stand("Bot1", {0, -1, -8}, 0);
    world.Step(0.2f);  // the clock runs out in the frame of the spot
    ASSERT_TRUE(c.Spotting());
    EXPECT_EQ(c.CurrentState(), BotSeekController::State::Searching) << "no win while spotted";
    world.Run(5);
    EXPECT_EQ(log.Count("[BotSeek] Player was FOUND by Bot1!"), 1);
    EXPECT_EQ(c.ResultText()->text, "SPOTTED!\nFound by Bot1.");
}

TEST_F(Seekers, ABotRemovedInMidHuntIsPassedOverWhileTheOthersHunt) {
    Bot("Bot1", {-20, -1, -30});
    Bot("Bot2", {20, -1, -30});
    BotSeekController& c = Start({"Bot1", "Bot2"});
    world.Run(0.5f);
    ASSERT_EQ(c.CurrentState(), BotSeekController::State::Searching);
    FindActive("Bot2")->DestroyNow();
    Stand("Bot1", {0, -1, -8}, 0);  // Close enough to catch the player at once.
    world.Run(0.1f);
    EXPECT_TRUE(c.Spotting());
    c.StopMode();  // The reset passes over the missing bot too.
    EXPECT_EQ(c.BotCount(), 2);
}

TEST_F(Seekers, SightEndsAtItsRangeUnlessTheTargetIsHighUp) {
    Bot("Bot1", {0, -1, -60});
    BotSeekController& c = Start({"Bot1"});
    c.proximityReveal = false;
    c.searchEscalation = false;
    c.walkSpeed = 0;
    world.Run(0.05f);
    struct Case {
        float distance;  ///< In front of the bot, along z.
        float lift;      ///< Of the player above the floor.
        bool seen;
    };
    // A bot's eye without a skinned mesh is 15 above the floor; the highest of the three points
    // tested on a shrunk player, 2.8.
    const float drop = 15 - 2.8f;
    const float atRange = std::sqrt(46 * 46 - drop * drop);
    for (const Case& k : {Case{atRange - 0.05f, 0, true}, Case{atRange + 0.2f, 0, false},
                          Case{120, 27, true}, Case{120, 22, false}}) {
        c.StopMode();
        c.StartSeeking();
        world.Run(0.05f);
        Stand("Bot1", {0, -1, -60}, 0);
        player.SetPosition({0, -4.5f + k.lift, -60 + k.distance});
        world.Run(2);
        EXPECT_EQ(c.Spotting(), k.seen) << k.distance << " " << k.lift;
    }
}

TEST_F(Seekers, ABodyPaintedLikeWhatLiesBehindItIsSeenOnlyFromNearer) {
    auto& paint = Object::Create("VeilskinPaint").Add<VeilskinPaint>();
    Bot("Bot1", {0, -1, -60});
    BotSeekController& c = Start({"Bot1"});
    c.proximityReveal = false;
    c.searchEscalation = false;
    c.walkSpeed = 0;
    // Looked at from a bot's eye, the floor lies behind a player on it.
    const Color floor{0.8f, 0.6f, 0.4f, 1};
    struct Case {
        bool painted, camoCounts;
        bool seen;  ///< From 30 away: inside the plain sight range, outside the camouflaged one.
    };
    for (const Case& k :
         {Case{false, true, true}, Case{true, true, false}, Case{true, false, true}}) {
        paint.ResetPaint();
        if (k.painted) {
            paint.SetBrushSize(1);
            for (float u = 0; u <= 1; u += 0.05f) {
                for (float v = 0; v <= 1; v += 0.05f) paint.StampAtUV({u, v}, floor);
            }
        }
        c.camoAffectsVision = k.camoCounts;
        c.StopMode();
        c.StartSeeking();
        world.Run(0.05f);
        Stand("Bot1", {0, -1, -60}, 0);
        player.SetPosition({0, -4.5f, -30});
        world.Run(2);
        EXPECT_EQ(c.Spotting(), k.seen) << k.painted << " " << k.camoCounts;
        if (k.painted && k.camoCounts) {
            EXPECT_GT(c.Bots().front().camo01, 0.8f);
        }
    }
}

TEST_F(Seekers, APlayerPaintedLikeTheWallTheyLeanOnIsCamouflaged) {
    // A side wall at the floor's edge, with nothing beyond it.
    const Color blue{0.3f, 0.5f, 0.8f, 1};
    Box("Walls_2", &room, {80, 20, 0}, {1, 56, 160}, blue);
    auto& paint = Object::Create("VeilskinPaint").Add<VeilskinPaint>();
    Bot("Bot1", {40, -1, 0});
    BotSeekController& c = Start({"Bot1"});
    c.proximityReveal = false;
    c.searchEscalation = false;
    c.walkSpeed = 0;
    paint.SetBrushSize(1);
    for (float u = 0; u <= 1; u += 0.05f) {
        for (float v = 0; v <= 1; v += 0.05f) paint.StampAtUV({u, v}, blue);
    }
    world.Run(0.05f);
    Stand("Bot1", {48, -1, 0}, 90);
    // A step from the wall: nearer to it than where the background ray would start.
    player.SetPosition({78, -1, 0});
    world.Run(2);
    EXPECT_GT(c.Bots().front().camo01, 0.8f);
    EXPECT_FALSE(c.Spotting());
}

TEST_F(Seekers, LateInTheHuntThePaintIsJudgedAsFarAsTheHeatStretchesSight) {
    auto& paint = Object::Create("VeilskinPaint").Add<VeilskinPaint>();
    Bot("Bot1", {0, -1, -60});
    BotSeekController& c = Start({"Bot1"});
    c.proximityReveal = false;
    c.walkSpeed = 0;
    c.escalationFullTime = 1;
    const Color floor{0.8f, 0.6f, 0.4f, 1};
    for (const bool painted : {false, true}) {
        paint.ResetPaint();
        if (painted) {
            paint.SetBrushSize(1);
            for (float u = 0; u <= 1; u += 0.05f) {
                for (float v = 0; v <= 1; v += 0.05f) paint.StampAtUV({u, v}, floor);
            }
        }
        c.StopMode();
        c.StartSeeking();
        // Beyond the plain sight range, inside the heated one of a bare player and outside that
        // of one painted like the floor behind, from the start of the hunt.
        Stand("Bot1", {0, -1, -60}, 0);
        player.SetPosition({0, -4.5f, -5});
        world.Run(3);  // To full heat and on.
        EXPECT_EQ(c.Spotting(), !painted) << "painted " << painted;
    }
}

TEST_F(Seekers, TheTexelSamplerReadsOneBlockAMaterialOnce) {
    Picture picture(16, 16, Color32{0, 0, 0, 255});
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) picture.At(x, y) = Color32{255, 255, 255, 255};
    }
    auto texture = std::make_shared<Texture>(std::move(picture));
    Material striped("Striped", Color{1, 0.5f, 1, 1});
    striped.baseMap = texture;
    TexelSampler sampler;
    // Centred on the edge between the halves: half the block is white.
    EXPECT_NEAR(sampler.SampleTexAtUV(&striped, {8.0f / 15, 0.5f}).r, 0.5f, 1e-4f);
    EXPECT_NEAR(sampler.SampleTexAtUV(&striped, {0, 0}).g, 0.25f, 1e-4f);  // Kept, not re-read.
    Material plain("Plain", Color{0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_EQ(sampler.SampleTexAtUV(&plain, {0.3f, 0.3f}), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(sampler.SampleTexAtUV(nullptr, {}), Colors::White);
    Material wide("Wide");
    wide.baseMap = std::make_shared<Texture>(Picture(3000, 8, Color32{51, 102, 153, 255}));
    EXPECT_NEAR(sampler.SampleTexAtUV(&wide, {0.99f, 0.5f}).b, 0.6f, 1e-4f);
}

TEST_F(Seekers, SearchPointsSpreadOverFurnitureAndTheFloorGrid) {
    Box("Table", &room, {-30, -5, 0}, {22, 6, 8});
    Bot("Bot1", {0, -1, -30});
    BotSeekController& c = Start({"Bot1"});
    const auto& points = c.SearchPoints();
    ASSERT_FALSE(points.empty());
    const auto near = [&](float x, float z, float reach) {
        return std::ranges::any_of(points, [&](const Vec3& p) {
            return HorizDist(p, {x, 0, z}) < reach;
        });
    };
    EXPECT_TRUE(near(-30, 0, 12));  // Beside the table.
    std::set<std::int64_t> cells;
    for (const Vec3& p : points) {
        EXPECT_LE(p.y, c.FloorY() + 3);
        EXPECT_TRUE(cells.insert(SeekerPatrol::GridKey(p, 28)).second);  // One a cell.
    }
    EXPECT_GT(points.size(), 12u);  // The grid covers the 160 by 120 floor.
}

TEST_F(Seekers, TheHeadTurnsNoFurtherThanItsLimit) {
    Object& bot = Bot("Bot1", {0, -1, -30});
    Object& head = Object::Create("mixamorig:Head", &bot);
    head.SetLocalPosition({0, 6, 0});
    BotLook& look = bot.Add<BotLook>();
    look.LookAt({0, 5, -60});  // Straight behind.
    world.Run(3);
    EXPECT_NEAR(std::abs(look.Yaw()), 68, 0.5f);
    look.LookAt(head.Position() + Vec3(0.1f, 0, 0));  // Too close to turn for.
    world.Run(3);
    EXPECT_NEAR(look.Yaw(), 0, 0.5f);
}

}  // namespace
}  // namespace veil
