/*
 * Drives the result pop-ups through their show methods, buttons and click handlers, then reads
 * back coins, label texts, active flags and the state of the round. A fixture builds the world
 * with its managers and gives the ad manager a fake ad that merely counts requests. A test
 * therefore decides itself when an ad pays or fails, by calling the ad manager's reward callbacks
 * after the click. The coin balance is global state that grows with each result, so the tests
 * compare it with a balance read shortly before.
 */
#include <gtest/gtest.h>

#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"
#include "game/common/GameController.h"
#include "game/common/GameData.h"
#include "game/round/GameModeManager.h"
#include "game/screens/HideModeResultUI.h"
#include "game/screens/RewardedAd.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

// Members are built in the order they are declared, before the constructor body runs, so `world`
// exists before the first `Object::Create` and is destroyed after the others. `ad` points into the
// fake that `ads` owns and stays valid for as long as `ads._ad` is not replaced.
struct Results : testing::Test {
    Results() {
        GameController::Instance();
        world.Run(0);
        // After the home controller's start, which holds interstitials back on a first start.
        root.isShowAds = true;
        root.isCapInter = true;
        root.loadingAdsUI = &notice;
        notice.SetActive(false);
        auto fake = std::make_unique<test::RewardedAd>();
        // Taken before the move, because `fake` is null afterwards.
        ad = fake.get();
        ads._ad = std::move(fake);
        GameData::SetCoin(100);
    }
    Object& Victory() { return *results.victory.root; }
    Object& Defeat() { return *results.defeat.root; }
    // Row 0 holds the rank text, row 1 the last argument of the show call, and row 2 the coins
    // with a plus sign.
    std::string Value(const HideModeResultUI::ResultUI& rr, int row) {
        return rr.value[static_cast<std::size_t>(row)]->text;
    }

    World world;
    RootManager& root = Object::Create("RootManager").Add<RootManager>();
    AdMgr& ads = Object::Create("AdMgr").Add<AdMgr>();
    Object& notice = Object::Create("LoadingAds");
    test::RewardedAd* ad = nullptr;
    GameModeManager& gmm = Object::Create("GameModeManager").Add<GameModeManager>();
    HideModeResultUI& results = Object::Create("HideModeResultUI").Add<HideModeResultUI>();
};

TEST_F(Results, EachResultCreditsCoinsFromItsRangeAsItOpens) {
    struct Case {
        glm::ivec2 range;
        bool win;
    };
    // A range may be given either way round: {100, 50} has to pay 50 to 100 just as {50, 100}
    // does, and {70, 70} has to pay exactly 70. The last case uses the losing range and the defeat
    // pop-up.
    const Case cases[] = {
        {{50, 100}, true}, {{100, 50}, true}, {{70, 70}, true}, {{30, 50}, false}};
    for (const Case& c : cases) {
        (c.win ? results.winCoinRange : results.loseCoinRange) = c.range;
        // Read again for each case, since the coins add up over the loop and the difference must
        // be this result's pay alone.
        const int before = GameData::Coin();
        if (c.win) {
            results.ShowVictory("#1/8", 40, 100);
        } else {
            results.ShowDefeatSeek("#5/8", 0, 3);
        }
        const int gold = GameData::Coin() - before;
        EXPECT_GE(gold, std::min(c.range.x, c.range.y));
        EXPECT_LE(gold, std::max(c.range.x, c.range.y));
        const auto& shown = c.win ? results.victory : results.defeat;
        EXPECT_EQ(Value(shown, 2), "+" + std::to_string(gold));
        EXPECT_EQ(results._lastReward, gold);
    }
    // Both pop-ups still hold the texts of their last showing: the third case for the victory, the
    // fourth for the defeat.
    EXPECT_EQ(Value(results.victory, 0), "#1/8");
    EXPECT_EQ(Value(results.victory, 1), "100");
    EXPECT_EQ(Value(results.defeat, 0), "#5/8");
    EXPECT_EQ(Value(results.defeat, 1), "3");
}

TEST_F(Results, OnePopUpAtATimeAndEachSetsTheResultPlacement) {
    // These effect objects are never handed to the pop-up, so it has to find them in the scene for
    // the checks below to hold.
    Object& camera = Object::Create("VictoryFxCam");
    Camera& fxCam = camera.Add<Camera>();
    Object& frame = Object::Create("VictoryFxCanvas");
    Object::Create("VictoryFxImage", &frame).Add<RawImage>();
    Object& effect = Object::Create("Effect");
    ParticleSystem& confetti = Object::Create("Confetti", &effect).Add<ParticleSystem>();

    results.ShowVictory("#1/8", 40, 100);
    EXPECT_EQ(root.number, 2);
    EXPECT_TRUE(Victory().ActiveSelf());
    EXPECT_FALSE(Defeat().ActiveSelf());
    EXPECT_TRUE(results.canvasGO->ActiveSelf());
    EXPECT_TRUE(fxCam.Enabled());
    EXPECT_TRUE(frame.ActiveSelf());
    EXPECT_TRUE(confetti.IsPlaying());
    EXPECT_EQ(fxCam.targetTexture->Width(), 1920);

    // Moved away from 2, so the next check passes only if the caught pop-up sets the placement
    // itself instead of inheriting it from the victory.
    root.number = 1;
    results.ShowCaught([] {}, [] {});
    EXPECT_EQ(root.number, 2);
    EXPECT_FALSE(Victory().ActiveSelf());
    EXPECT_TRUE(results.caughtRoot->ActiveSelf());
    EXPECT_FALSE(fxCam.Enabled());
    EXPECT_FALSE(frame.ActiveSelf());
    EXPECT_FALSE(confetti.IsPlaying());

    results.HideAll();
    EXPECT_FALSE(results.caughtRoot->ActiveSelf());
    EXPECT_TRUE(results.canvasGO->ActiveSelf()) << "the home screen switches the canvas";
}

TEST_F(Results, ModalButtonsCallTheirContinuationEachTimeAndStayUp) {
    int revived = 0, gaveUp = 0, extra = 0;
    results.ShowCaught([&] { ++revived; }, [&] { ++gaveUp; });
    // Two presses must count twice: a press does not use up the continuation, and closing the
    // pop-up is left to whoever supplied it.
    results.reviveBtn->Press();
    results.reviveBtn->Press();
    results.giveUpBtn->Press();
    EXPECT_EQ(revived, 2);
    EXPECT_EQ(gaveUp, 1);
    EXPECT_TRUE(results.caughtRoot->ActiveSelf());

    results.ShowTimeUp([&] { ++extra; }, [] {});
    results.extraBtn->Press();
    EXPECT_EQ(extra, 1);
    EXPECT_TRUE(results.timeUpRoot->ActiveSelf());
}

TEST_F(Results, DoubleGoldPaysTheSameCoinsAgainOnlyWhenTheAdPaysAndThenReplays) {
    gmm.StartMode2();
    results.ShowVictory("#1/8", 40, 100);
    // The result has already paid by now. With a result worth 70 on a balance of 100, this reads
    // 170, and the paid ad must bring it to 240.
    const int afterResult = GameData::Coin();
    const int gold = results._lastReward;

    results.OnX2GoldClicked();
    EXPECT_EQ(ad->shows, 1);
    EXPECT_FALSE(notice.ActiveSelf()) << "no interstitial is asked for";
    EXPECT_TRUE(Victory().ActiveSelf()) << "an ad closed early leaves the result up";
    // The coins, the closing and the new round all wait for this call; the click alone changed
    // none of them.
    ads.OnRewardSuccess();
    EXPECT_EQ(GameData::Coin(), afterResult + gold);
    EXPECT_FALSE(Victory().ActiveSelf());
    EXPECT_TRUE(gmm.RoundActive());
    EXPECT_FALSE(gmm.PlayerIsSeeker()) << "the same role again";

    // The other role this time, so that a replay that always started the same mode would be
    // noticed.
    gmm.StartMode1();
    results.ShowDefeatSeek("#5/8", 0, 2);
    const int afterDefeat = GameData::Coin();
    results.OnX2GoldClicked();
    // A failed ad adds no coins, yet it still closes the result and replays, so the player is not
    // held up by it.
    ads.OnRewardFail();
    EXPECT_EQ(GameData::Coin(), afterDefeat);
    EXPECT_FALSE(Defeat().ActiveSelf());
    EXPECT_TRUE(gmm.PlayerIsSeeker());
}

TEST_F(Results, NextAndHomeEachAskForAnInterstitialFirst) {
    gmm.StartMode1();
    results.ShowVictorySeek("#1/8", 20, 5);
    // The fake never has an interstitial ready. The notice still comes up, and a round is running
    // without any answer from the ad.
    results.OnNextClicked();
    EXPECT_TRUE(notice.ActiveSelf());
    EXPECT_TRUE(gmm.RoundActive());
    EXPECT_TRUE(gmm.PlayerIsSeeker());

    // Switched off by hand, so that it can only be up again because the home button asked too.
    notice.SetActive(false);
    results.ShowDefeat("#5/8", 0, 0);
    results.OnHomeClicked();
    EXPECT_TRUE(notice.ActiveSelf());
    EXPECT_FALSE(gmm.RoundActive()) << "home without a home screen goes through the menu";
    EXPECT_FALSE(Defeat().ActiveSelf());
}

}  // namespace
}  // namespace veil
