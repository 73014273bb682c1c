// Seeded matches in the real rooms for what the bots must always do: hiders placed as they should
// be, a player in the open caught in order and revived, paint like the backdrop judged a match,
// allies that find hiders, and the ends of a seeking round.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "BotMatch.h"
#include "game/bots/BotHideController.h"
#include "game/bots/BotNameTag.h"
#include "game/bots/BotSeekController.h"
#include "game/bots/HideSpotSearch.h"
#include "game/common/Grounding.h"
#include "game/player/Bullet.h"
#include "game/player/Ragdoll.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Find.h"

namespace veil::playtest {
namespace {

using State = BotSeekController::State;

class BotMatches : public testing::Test {
protected:
    void Ask(const std::string& line) {
        const Json answer = match.driver.Run(line);
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
    }
    static bool Active(const char* name) { return FindActive(name) != nullptr; }
    /// Watches a rewarded stand-in ad to its end.
    void WatchAd() {
        ASSERT_TRUE(Active("AdCard"));
        Ask("until AdRewardEarned 10");
        Ask("tap AdClose");
    }
    /// The hiding player in the middle of the far half of the living room, away from cover.
    void HideInTheOpen() {
        match.Start(0, false);
        match.PlacePlayer({10, -1, 20});
        std::vector<Renderer*> renderers = match.player->AllInChildren<Renderer>();
        Grounding::ToFloor(match.player, renderers);
    }

    BotMatch match{12};
};

TEST_F(BotMatches, AnUnpaintedPlayerInTheOpenIsSpottedShotCaughtRevivedAndGivesUp) {
    HideInTheOpen();
    BotSeekController& seek = *match.seek;
    ASSERT_TRUE(match.RunUntil(30, [&] { return seek.Spotting(); }) < 30);
    EXPECT_TRUE(match.gmm->PlayerFrozen());
    EXPECT_EQ(match.Logged("[BotSeek] Player SPOTTED by"), 1);
    match.RunUntil(5, [&] { return seek.CurrentState() == State::Over; });
    ASSERT_EQ(seek.CurrentState(), State::Over);
    EXPECT_EQ(match.Logged("[BotSeek] Player was FOUND by"), 1);
    auto* ragdoll = match.player->Get<Ragdoll>();
    ASSERT_TRUE(ragdoll);
    EXPECT_TRUE(ragdoll->IsRagdolling());
    EXPECT_TRUE(match.gmm->PlayerFrozen()) << "frozen in the spot view until the revive";
    EXPECT_FALSE(Active("CaughtPopup"));
    match.Run(3.1f);
    ASSERT_TRUE(Active("CaughtPopup"));

    Ask("tap CaughtPopup/Panel/ActionBtn");
    WatchAd();
    EXPECT_EQ(match.Logged("[BotSeek] Player revived — hide again!"), 1);
    EXPECT_EQ(seek.CurrentState(), State::Grace);
    EXPECT_FALSE(match.gmm->PlayerFrozen());
    EXPECT_FALSE(match.player->Get<Ragdoll>());
    EXPECT_EQ(seek.TimerSeconds(), 8);

    match.PlacePlayer({10, -4.5f, 20});
    match.RunUntil(60, [&] { return Active("CaughtPopup"); });
    ASSERT_TRUE(Active("CaughtPopup"));
    Ask("tap CaughtPopup/Panel/GiveUpBtn");
    EXPECT_TRUE(Active("DefeatPopup"));
}

TEST_F(BotMatches, APlayerPaintedLikeItsBackdropIsJudgedAGoodMatchByTheSeekers) {
    // On a rug in the playroom: what lies under the feet is not what the seekers see behind.
    match.Start(1, false);
    match.PlacePlayer({-20, -1, 0});
    std::vector<Renderer*> renderers = match.player->AllInChildren<Renderer>();
    Grounding::ToFloor(match.player, renderers);
    const Color backdrop = match.BackdropColor();
    match.PaintBody(backdrop);
    BotSeekController& seek = *match.seek;
    float best = 0;
    match.RunUntil(seek.graceTime + 20, [&] {
        for (const BotSeekController::SeekBot& bot : seek.Bots()) best = std::max(best, bot.camo01);
        return seek.Spotting();
    });
    EXPECT_GE(best, 0.65f) << backdrop.r << " " << backdrop.g << " " << backdrop.b;
}

TEST_F(BotMatches, HidersArePlacedTintedPosedAndUntaggedAndAlliesFindSome) {
    match.Start(0, true);
    const Vec3 spawn = match.player->Position();
    match.Run(0.5f);
    for (const auto& bot : match.hide->Bots()) EXPECT_EQ(match.NotHidden(bot), "") << bot.tf->name;
    EXPECT_TRUE(match.gmm->SeekerHideCountdown());
    // Only the hiders are shrunk: an ally's pivot stands at full height over the floor.
    for (const auto& ally : match.seek->Bots()) EXPECT_GT(ally.tf->Position().y, -3);
    match.RunUntil(31, [&] { return match.hide->Seeking(); });
    ASSERT_TRUE(match.hide->Seeking());
    const int hiders = match.hide->BotCount();
    match.RunUntil(61, [&] { return match.hide->Over(); });
    EXPECT_GT(match.Logged(" found Bot"), 0) << "the allies find hiders";
    EXPECT_LT(match.hide->BotCount(), hiders);
    EXPECT_EQ(match.player->Position(), spawn) << "the allies leave the player be";
}

// The seekers' baked bullet passes props, so a hider behind a plant is not shielded by it; a wall
// of the room still stops it.
TEST_F(BotMatches, TheSeekersBulletPassesAPropAndStrikesTheHiderBehindIt) {
    match.Start(0, false);
    ASSERT_TRUE(match.seek->bulletPrefab);
    // Far outside the room, so that nothing but these stands in the way.
    const auto box = [](const char* name, const Vec3& at) -> Object& {
        Object& object = Object::Create(name);
        object.SetPosition(at);
        object.Add<BoxCollider>().SetSize({4, 4, 4});
        return object;
    };
    box("Plant", {1000, 0, 10});
    Object& hider = box("Hider", {1000, 0, 20});
    hider.Add<Animator>();
    box("Room_Wall", {1010, 0, 10});
    box("HiderBehindTheWall", {1010, 0, 20}).Add<Animator>();
    for (const auto& [x, wanted] : {std::pair{1000.0f, "Hider"}, std::pair{1010.0f, "Room_Wall"}}) {
        std::string struck;
        Object& shot = match.seek->bulletPrefab->Instantiate({x, 0, 0}, Quat{});
        shot.Get<Bullet>()->InitShot(
            nullptr, [&](Object* target) { struck = target ? target->name : "nothing"; });
        match.RunUntil(2, [&] { return !struck.empty(); });
        EXPECT_EQ(struck, wanted);
    }
}

TEST_F(BotMatches, ASeekingRoundEndsInTimeUpWithExtraTimeOrGivesUpOrIsWon) {
    match.Start(0, true);
    match.seek->StopMode();  // No allies: the player alone decides.
    match.RunUntil(31, [&] { return match.hide->Seeking(); });
    match.hide->TryShoot(match.hide->Bots()[0].tf);
    match.RunUntil(61, [&] { return Active("TimeUpPopup"); });
    ASSERT_TRUE(Active("TimeUpPopup"));
    Ask("tap TimeUpPopup/Panel/ActionBtn");
    WatchAd();
    EXPECT_EQ(match.hide->TimerSeconds(), 30);
    EXPECT_EQ(match.Logged("[BotHide] +30s — keep hunting!"), 1);
    match.RunUntil(31, [&] { return Active("TimeUpPopup"); });
    ASSERT_TRUE(Active("TimeUpPopup")) << "a second time up offers the same choice";
    Ask("tap TimeUpPopup/Panel/GiveUpBtn");
    EXPECT_TRUE(Active("DefeatPopup"));

    match.Start(0, true);
    match.seek->StopMode();
    match.RunUntil(31, [&] { return match.hide->Seeking(); });
    for (const auto& bot : match.hide->Bots()) match.hide->TryShoot(bot.tf);
    match.Run(0.1f);
    EXPECT_TRUE(Active("VictoryPopup"));
    EXPECT_EQ(match.Logged("[BotHide] All hiders found — WIN."), 1);
}

/// What a hider clinging with its pivot here would be sunk in: a piece within reach of the middle
/// of its body, or one that holds the body whole (every ray toward it from six sides enters that
/// piece first). Empty when it hangs free.
std::string SunkIn(const Vec3& pivot) {
    const Vec3 body = pivot - Vec3(0, 0.1f, 0);
    std::vector<Collider*> touching;
    Use<Physics>().OverlapSphere(body, 0.6f, Layers::DefaultRaycast, touching, Triggers::Ignore);
    for (Collider* c : touching) {
        if (!Bullet::IsCharacter(c)) return c->Owner().name;
    }
    std::map<Collider*, int> entered;
    std::vector<RayHit> hits;
    for (const Vec3& d :
         {Axis::Up, -Axis::Up, Axis::Right, -Axis::Right, Axis::Forward, -Axis::Forward}) {
        Use<Physics>().RaycastAll(Ray{body + d * 25.0f, -d}, 25, Layers::DefaultRaycast, hits,
                                  Triggers::Ignore);
        std::set<Collider*> once;
        for (const RayHit& hit : hits) {
            if (!Bullet::IsCharacter(hit.collider) && once.insert(hit.collider).second) {
                if (++entered[hit.collider] == 6) return hit.collider->Owner().name;
            }
        }
    }
    return "";
}

// A room piece that stands too deep against a wall, or a wall piece whose side a cling meets, puts
// clinging hiders inside the furniture; the match tests seldom draw those clings, so every climb
// surface of every room is tried here many times.
TEST(RoomClings, WallSpotsInTheRealRoomsHangClearOfThePieces) {
    for (int room = 0; room < 3; ++room) {
        BotMatch match{3};
        match.Start(room, true);
        match.Run(0.1f);
        SCOPED_TRACE(match.levels->CurrentRoomName());
        HideSpotSearch search(*match.hide);
        const Vec3 from = match.player->Position();
        // Where the first hider stood when the search began: at its origin, shrunk on its feet.
        const BotHideController::Bot& first = match.hide->Bots().front();
        const float botY =
            first.originPos.y - first.pivotToFeet * (1 - match.hide->botScaleInMode1);
        int spots = 0;
        std::map<std::string, int> sunk;
        for (const Ref<Renderer>& surface : match.hide->climbSurfaces) {
            for (int attempt = 0; attempt < 100; ++attempt) {
                Vec3 spot;
                Quat rot;
                Color camo;
                if (!search.TryWallSpot(*surface, from, botY, spot, rot, camo)) continue;
                ++spots;
                const std::string in = SunkIn(spot);
                if (!in.empty()) ++sunk[surface->Owner().name + " into " + in];
            }
        }
        ASSERT_GT(spots, 1000);
        int total = 0;
        for (const auto& [where, count] : sunk) total += count;
        // The edges of the pieces that stand out of the walls take a few.
        EXPECT_LE(total, spots / 100) << testing::PrintToString(sunk);
    }
}

}  // namespace
}  // namespace veil::playtest
