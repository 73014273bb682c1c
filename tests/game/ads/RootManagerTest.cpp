/*
 * Checks how the root takes over its remote switches, shares out native ad styles, handles an
 * interstitial point and remains the single instance. Switches are read once, RemoteDelay seconds
 * after the start, so those tests place the remote file first and then run the world past that
 * moment. An interstitial point raises a notice, waits, and then chooses between the native
 * overlay and the mediation's interstitial.
 */
#include <algorithm>

#include "game/ads/AdsFixture.h"
#include "game/ads/NativeTest.h"
#include "services/LocalNativeOverlay.h"

namespace veil::test {
namespace {

class RootManagerTest : public WithDataFolder, public AdsTest {
protected:
    RootManagerTest() : AdsTest(InFolder(data.path)) {}

    /// The switches after a fetch of `remote`, read four seconds after start.
    void ReadRemote(const std::string& remote) {
        // The file has to be in place before the ads are made, because their start begins the
        // fetch.
        data.Write("remote_config.json", remote);
        MakeAds();
        world.Run(RootManager::RemoteDelay + 0.1f);
    }
};

TEST_F(RootManagerTest, WithoutActivatedValuesEverySwitchFallsBack) {
    MakeAds();
    root->OnBanner = true;  // as a scene might set it
    world.Run(RootManager::RemoteDelay - 0.1f);
    EXPECT_TRUE(root->OnBanner) << "the scene's value stands until the switches are read";
    world.Run(0.2f);

    // Joined with "or", so a single switch left on fails the check. OnBanner was true before the
    // read, which shows that the fallback overwrites the scene's value.
    EXPECT_FALSE(root->OnBanner || root->InterNative || root->LoadingShow || root->isNativeNew);
    EXPECT_EQ(root->PercentClick, 0);
    // The switch itself stays 0 while the facade receives the fallback spacing of 60.
    EXPECT_EQ(root->Interdelay, 0);
    EXPECT_EQ(ads->_timeDelayAds, 60);
    EXPECT_EQ(root->TimeAdsStart, 60);
    EXPECT_EQ(root->TypeAppOpen, 0);
    for (const char* line : {"PercentClick 0", "InterDefaul 60", "TypeAppOpen 0"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    // The start time has no fallback line: the 60 set by the fixture simply stands.
    EXPECT_EQ(log.Count("TimeAdsStart"), 0);
}

TEST_F(RootManagerTest, ReadsTheFetchedSwitches) {
    // Booleans and numbers are accepted both as plain JSON values and as text, and the text "1"
    // counts as true.
    ReadRemote(R"({"InterNative": true, "OnBanner": "true", "LoadingShow": false,
                   "PercentClick": "30", "Interdelay": "45", "TimeAdsStart": 20,
                   "TypeAppOpen": "2", "EndInter_AoA": "1"})");
    EXPECT_TRUE(root->InterNative);
    EXPECT_TRUE(root->OnBanner);
    EXPECT_FALSE(root->LoadingShow);
    EXPECT_TRUE(root->EndInter_AoA);
    EXPECT_EQ(root->PercentClick, 30);
    EXPECT_EQ(root->Interdelay, 45);
    EXPECT_EQ(ads->_timeDelayAds, 45);
    EXPECT_EQ(root->TimeAdsStart, 20);
    EXPECT_EQ(root->TypeAppOpen, 2);
    for (const char* line : {"PercentClick 30", "Inter 45", "TimeAdsStart 20"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    // The type is logged as a bare number here, so whole lines are compared.
    EXPECT_EQ(std::ranges::count(log.Lines(), std::string("2")), 1);
}

TEST_F(RootManagerTest, SpacingThatIsNoNumberFallsBackToAMinute) {
    ReadRemote(R"({"Interdelay": "soon"})");
    EXPECT_EQ(log.Count("InterDefaul 60"), 1);
    EXPECT_EQ(ads->_timeDelayAds, 60);
    EXPECT_EQ(root->Interdelay, 0);
}

// Zero is a valid number and must not be mistaken for a missing value, which would give 60.
TEST_F(RootManagerTest, SpacingOfZeroIsTaken) {
    ReadRemote(R"({"Interdelay": "0"})");
    EXPECT_EQ(log.Count("Inter 0"), 1);
    EXPECT_EQ(ads->_timeDelayAds, 0);
}

TEST_F(RootManagerTest, BagHoldsTheShareOfNewStyleDraws) {
    MakeAds();
    struct Case {
        int percent, trues;
    };
    // The share is limited to 0 through 100: 150 gives 100 true draws and -5 gives none.
    for (const Case& c : {Case{30, 30}, Case{150, 100}, Case{-5, 0}, Case{2000000000, 100}}) {
        SCOPED_TRACE(c.percent);
        root->PercentClick = c.percent;
        root->BuildNativeBag();
        EXPECT_EQ(root->nativeBag.size(), 100u) << "a huge share never sizes the bag";
        // The second round draws past the end of the first bag, so it checks that the share also
        // holds after a refill.
        for (int round = 0; round < 2; ++round) {
            int trues = 0;
            for (int draw = 0; draw < 100; ++draw) trues += root->GetNextNativeResult();
            EXPECT_EQ(trues, c.trues);
        }
    }
    root->PercentClick = 50;
    root->BuildNativeBag();
    EXPECT_FALSE(std::ranges::is_sorted(root->nativeBag)) << "the draws are shuffled";
}

TEST_F(RootManagerTest, InterstitialPointShowsTheNoticeThenAsksTheFacade) {
    MakeAds();
    // MakeAds creates no notice, so the test supplies one. It starts inactive, so that finding it
    // active shows that the call raised it.
    Object& notice = Object::Create("LoadingAdsUI");
    notice.SetActive(false);
    root->loadingAdsUI = &notice;
    ASSERT_TRUE(RunUntil([&] { return ads->_ad->IsInterReady(); }));

    root->isCapInter = false;
    RootManager::ShowInterAds_Native();
    EXPECT_FALSE(notice.ActiveSelf());
    world.Run(1);
    EXPECT_FALSE(Screen().Showing());

    root->isCapInter = true;
    root->InterNative = true;
    root->isNativeNew = true;
    RootManager::ShowInterAds_Native();
    EXPECT_TRUE(notice.ActiveSelf());
    // Stops 0.05 s before the notice ends, and the next run goes 0.05 s beyond it. The ad must
    // appear between these two points.
    world.Run(RootManager::NoticeSeconds - 0.05f);
    EXPECT_FALSE(Screen().Showing());
    world.Run(0.1f);
    EXPECT_FALSE(notice.ActiveSelf());
    EXPECT_TRUE(Screen().Showing()) << "the mediation interstitial, since no native ad is ready";
    EXPECT_EQ(root->nativeBagIndex, 0) << "no draw is taken without a native ad";
}

TEST_F(RootManagerTest, InterstitialPointPrefersAReadyNativeAd) {
    MakeAds();
    // Receives the overlay's show message, which is what lowers isShowAoA below.
    Object::Create(LocalNativeOverlay::CallbackObject).Add<NativeCallback>();
    root->InterNative = true;
    root->isShowAoA = true;
    ASSERT_TRUE(RunUntil([&] { return NativeTest::Instance().IsNativeReady(); }));
    RootManager::ShowInterAds_Native();
    world.Run(1);
    EXPECT_TRUE(Screen().Showing());
    EXPECT_FALSE(root->isShowAoA) << "the overlay said it shows";
    // The mediation's close would have stamped a time here; -1 means that nothing has been
    // stamped.
    EXPECT_EQ(ads->_timeShowAd, -1) << "not the mediation's";
}

TEST_F(RootManagerTest, PlacementNumberWithAndWithoutAnInstance) {
    // With no instance yet the call has no effect, and the number is not remembered for the root
    // made afterwards.
    RootManager::SetNumber(2);
    MakeAds();
    EXPECT_EQ(root->number, 0);
    RootManager::SetNumber(2);
    EXPECT_EQ(root->number, 2);
}

TEST_F(RootManagerTest, LaterCopiesDestroyThemselves) {
    MakeAds();
    RootManager& copy = Object::Create("RootManager").Add<RootManager>();
    // The Ref turns false once its object is destroyed, whereas the plain reference `copy` must
    // not be used after the step.
    const Ref<Object> copyObject = &copy.Owner();
    world.Step(1.0f / 60);
    EXPECT_EQ(RootManager::Instance.Get(), root);
    EXPECT_FALSE(copyObject);
    EXPECT_TRUE(root->Owner().KeptAcrossScenes());
}

}  // namespace
}  // namespace veil::test
