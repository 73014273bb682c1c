/*
 * Tests how BotManager sizes, places and labels its bots, and how HomeShowcaseBots sets two
 * buddies beside the player between rounds. A test builds its objects in the fixture's world,
 * hands a bot template to a manager and, for the roster, calls EnsureSpawned directly, so those
 * bots exist before a frame has run. Name tags and home buddies are looked at after world.Run(0),
 * which plays one frame with no time passing. Names and visibility set before that frame must
 * survive until the tag object is built.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "game/bots/BotManager.h"
#include "game/bots/BotNameTag.h"
#include "game/bots/HomeShowcaseBots.h"
#include "game/common/PlayerRef.h"
#include "game/round/GameModeManager.h"
#include "game/screens/MatchmakingUI.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace veil {
namespace {

struct Roster : testing::Test {
    World world;
    // MakeRoster hands over whichever template is held here at the time of the call, so a test
    // that needs another one replaces it first.
    std::shared_ptr<Template> bot =
        std::make_shared<Template>("Bot", [](Object& o) { o.Add<BotNameTag>(); });

    // Puts the manager far from the points, so a bot ringed round the manager can't be mistaken
    // for one at a point. With no points the list stays empty and the bots fall back to the ring.
    BotManager& MakeRoster(int points = 0) {
        Object& object = Object::Create("BotManager");
        object.SetPosition({100, -1, 50});
        auto& roster = object.Add<BotManager>();
        roster.botPrefab = bot;
        for (int i = 0; i < points; ++i) {
            Object& point = Object::Create("P" + std::to_string(i));
            point.SetPosition({i * 20.0f, -1, -30});
            roster.spawnPoints.emplace_back(&point);
        }
        return roster;
    }
};

TEST_F(Roster, TheLobbySizesTheRosterWhichSpawnsOnceWithDistinctNicknames) {
    struct Case {
        int total, hunters, bots;
    };
    auto& lobby = Object::Create("Lobby").Add<MatchmakingUI>();
    // The expected count is one less than the total, with a ceiling of 16: 8 gives 7, 2 gives 1,
    // and 20 gives 16 instead of 19.
    for (const Case c : {Case{8, 3, 7}, Case{20, 3, 16}, Case{2, 1, 1}}) {
        lobby.totalPlayers = c.total;
        lobby.hunterSlots = c.hunters;
        auto& roster = Object::Create("BotManager").Add<BotManager>();
        roster.botPrefab = bot;
        Log::Capture log;
        roster.EnsureSpawned();
        ASSERT_EQ(roster.Bots().size(), static_cast<std::size_t>(c.bots)) << c.total;
        EXPECT_EQ(roster.BotNames().front(), "Bot1");
        EXPECT_EQ(roster.BotNames().back(), "Bot" + std::to_string(c.bots));
        // A set drops duplicates, so its size matches the bot count just when the nicknames all
        // differ. The pending name is read because no frame has built a tag yet.
        std::set<std::string> nicknames;
        for (const Ref<Object>& b : roster.Bots()) {
            nicknames.insert(b->Get<BotNameTag>()->PendingName());
        }
        EXPECT_EQ(nicknames.size(), static_cast<std::size_t>(c.bots));
        if (c.bots == 16) {
            EXPECT_TRUE(nicknames.contains("Player15"));
        }
        EXPECT_EQ(
            log.Count("[BotManager] Spawned " + std::to_string(c.bots) + " bot(s) on match start."),
            1);
        // A second call must add nothing; spawning again would turn 7 bots into 14.
        roster.EnsureSpawned();
        EXPECT_EQ(roster.Bots().size(), static_cast<std::size_t>(c.bots));
    }
}

TEST_F(Roster, BotsCycleThroughTheSpawnPointsOrRingTheRoster) {
    BotManager& pointed = MakeRoster(3);
    pointed.botCount = 5;
    pointed.EnsureSpawned();
    const auto& bots = pointed.Bots();
    EXPECT_EQ(bots[2]->Position(), Vec3(40, -1, -30));
    const auto near = [](const Vec3& a, const Vec3& b) { return Distance(a, b) < 1e-4f; };
    // Bots 0 to 2 take the points; bot 3 wraps to point 0 and bot 4 to point 1. A bot whose point
    // is already taken stands 6 away from it, at an angle in radians equal to its index.
    EXPECT_TRUE(near(bots[3]->Position(), Vec3(6 * std::cos(3.0f), -1, -30 + 6 * std::sin(3.0f))));
    EXPECT_TRUE(
        near(bots[4]->Position(), Vec3(20 + 6 * std::cos(4.0f), -1, -30 + 6 * std::sin(4.0f))));
    BotManager& bare = MakeRoster(0);
    bare.EnsureSpawned();
    // Without points, bot 1 stands 10 from the manager itself, at an angle of 1 radian.
    EXPECT_TRUE(near(bare.Bots()[1]->Position(),
                     Vec3(100 + 10 * std::cos(1.0f), -1, 50 + 10 * std::sin(1.0f))));
}

TEST_F(Roster, WithoutATemplateItWarnsOnceAndNeverRetries) {
    auto& roster = Object::Create("BotManager").Add<BotManager>();
    Log::Capture log;
    roster.EnsureSpawned();
    roster.EnsureSpawned();
    EXPECT_EQ(log.Count("[BotManager] No botPrefab assigned — no bots spawned."), 1);
    // Spawned() records that the attempt was made, not that bots exist, and so the second call
    // adds no further warning.
    EXPECT_TRUE(roster.Spawned());
    EXPECT_TRUE(roster.Bots().empty());
}

TEST_F(Roster, ATagWishedHiddenBeforeItIsBuiltStartsHidden) {
    Object& camera = Object::Create("Cam");
    camera.tag = "MainCamera";
    camera.Add<Camera>();
    camera.SetPosition({0, 10, -50});
    BotManager& roster = MakeRoster(2);
    roster.botCount = 2;
    roster.EnsureSpawned();
    Object* first = roster.Bots()[0];
    roster.SetTagVisible(first, false);  // Spawned and hidden in the same frame.
    roster.Bots()[1]->Get<BotNameTag>()->SetName("Renamed");
    // This frame builds the tags, and both the hidden wish and the new name must carry over into
    // them.
    world.Run(0);
    auto* tag = first->Get<BotNameTag>();
    ASSERT_TRUE(tag->Tag());
    EXPECT_FALSE(tag->Tag()->ActiveSelf());
    Object* other = roster.Bots()[1]->Get<BotNameTag>()->Tag();
    EXPECT_TRUE(other->Active());
    EXPECT_EQ(other->Child("Text")->Get<Text>()->text, "Renamed");
    roster.Bots()[1]->Get<BotNameTag>()->SetName("Again");
    EXPECT_EQ(other->Child("Text")->Get<Text>()->text, "Again");
    // The readable face turns to the camera: the tag looks away from it.
    const Vec3 away = Normalized(other->Position() - camera.Position());
    EXPECT_GT(Dot(other->Forward(), away), 0.999f);
    roster.SetAllTagsVisible(true);
    EXPECT_TRUE(tag->Tag()->ActiveSelf());
}

TEST_F(Roster, ATagKeepsOneSizeAtEveryDistanceAndScalesOnlyWithItsBot) {
    Object& camera = Object::Create("Cam");
    camera.tag = "MainCamera";
    camera.Add<Camera>();
    bot =
        std::make_shared<Template>("Bot", [](Object& o) { o.Add<BotNameTag>().worldScale = 0.1f; });
    BotManager& roster = MakeRoster(1);
    roster.botCount = 2;
    roster.EnsureSpawned();
    Object* seeker = roster.Bots()[0];
    Object* hider = roster.Bots()[1];
    // With a lone point the second bot would stand off to the side; sharing one position gives
    // both tags the same camera distance.
    hider->SetPosition(seeker->Position());
    hider->SetLocalScale(Vec3(0.5f));  // A shrunken hider carries a smaller tag.
    const Vec3 tagAt = seeker->Position() + Vec3(0, 10, 0);
    for (const float distance : {200.0f, 40.0f, 3.0f}) {
        camera.SetPosition(tagAt - Vec3(0, 0, distance));
        world.Run(0);
        Object* tag = seeker->Get<BotNameTag>()->Tag();
        EXPECT_NEAR(tag->LocalScale().y, 0.1f, 1e-6f) << distance;
        // The tag's 0.1 times the bot's scale of 0.5 gives 0.05 in the world, whatever the
        // distance.
        EXPECT_NEAR(hider->Get<BotNameTag>()->Tag()->WorldScale().y, 0.05f, 1e-6f) << distance;
    }
}

/// A character whose animator takes the pose parameters.
void Animate(Object& character) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters.push_back({"Pose", AnimatorController::ParameterType::Int});
    controller->parameters.push_back({"Speed", AnimatorController::ParameterType::Float});
    character.Add<Animator>().SetController(controller);
}

TEST_F(Roster, HomeBuddiesFlankThePlayerOnlyWhileNoRoundRuns) {
    Object& player = Object::Create("Player", &Object::Create("Home"));
    Animate(player);
    player.SetPosition({5, -1, 20});
    player.SetLocalScale(Vec3(1.5f));
    PlayerRef::SetActive(&player);
    const auto pose = [](Object& o) { return o.Get<Animator>()->GetInteger("Pose"); };
    // The template carries a controller and a tag so that the checks below can show the first
    // disabled and the second gone on a buddy.
    bot = std::make_shared<Template>("Bot", [](Object& o) {
        Animate(o);
        o.Add<CharacterController>();
        o.Add<BotNameTag>();
    });
    auto& gmm = Object::Create("GameModeManager").Add<GameModeManager>();
    // The showcase gets no template of its own, so the buddies come from this manager's botPrefab.
    MakeRoster();
    auto& show = Object::Create("HomeShowcaseBots").Add<HomeShowcaseBots>();
    show.showOnHome = true;
    show.leftBuddyPose = 7;  // Past the last pose: shown as pose 4.
    world.Run(0);

    Object* left = FindActive("HomeBuddy1");
    Object* right = FindActive("HomeBuddy2");
    ASSERT_TRUE(left && right);
    // The buddies stand 10 to either side of the player's x of 5, which gives -5 and 15.
    EXPECT_EQ(left->Position(), Vec3(-5, -1, 20));
    EXPECT_EQ(right->Position(), Vec3(15, -1, 20));
    EXPECT_EQ(left->Parent(), player.Parent());
    EXPECT_EQ(right->LocalScale(), Vec3(1.5f));
    EXPECT_EQ(pose(*left), 4);
    EXPECT_EQ(pose(*right), 3);
    EXPECT_EQ(pose(player), 4);
    EXPECT_EQ(left->GetInChildren<BotNameTag>(Include::Inactive), nullptr) << "a buddy has no tag";
    EXPECT_FALSE(left->Get<CharacterController>()->Enabled());

    gmm.SetRoundActive(true);
    world.Run(0);
    world.Run(0);  // Removal waits for the end of the frame.
    EXPECT_EQ(FindActive("HomeBuddy1"), nullptr);
    EXPECT_EQ(pose(player), 0);
    gmm.SetRoundActive(false);
    world.Run(0);
    EXPECT_NE(FindActive("HomeBuddy1"), nullptr) << "back with the home state";
}

TEST_F(Roster, HomeBuddiesStayAwayWhenSwitchedOffAndWarnWithoutATemplate) {
    Object& player = Object::Create("Player");
    Animate(player);
    player.Get<Animator>()->SetInteger("Pose", 2);
    PlayerRef::SetActive(&player);
    auto& off = Object::Create("Off").Add<HomeShowcaseBots>();
    off.botPrefab = bot;
    world.Run(0);
    EXPECT_EQ(FindActive("HomeBuddy1"), nullptr);
    EXPECT_EQ(player.Get<Animator>()->GetInteger("Pose"), 2) << "the player's pose is untouched";

    // No BotManager exists in this test, so neither source offers a template.
    Object::Create("Bare").Add<HomeShowcaseBots>().showOnHome = true;
    Log::Capture log;
    world.Run(0);
    world.Run(0);
    // One warning at the start plus one for each of the two frames makes 3.
    EXPECT_EQ(log.Count("[HomeShowcaseBots] No bot prefab — assign 'botPrefab' or "
                        "BotManager.botPrefab."),
              3)
        << "at the start and in each frame while the home state lasts";
}

}  // namespace
}  // namespace veil
