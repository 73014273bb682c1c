/*
 * Tests when ads are shown, and when the callbacks of whoever asked for them run. AdMgrTest puts a
 * fake wrapper under the ad manager and plays the network's answers by hand, while MediationTest
 * runs the real wrapper over the local mediation and lets simulated time pass. Both steer the
 * manager through the switches on `root` and the world's clock, and read the outcome from
 * counters, events and the ad screen. The last test checks the rectangle's placement as a plain
 * calculation.
 */
#include "game/ads/AdsFixture.h"
#include "game/ads/ApplovinAds.h"
#include "services/DeviceStatus.h"
#include "services/LocalMediation.h"
#include "services/Mediation.h"
#include "services/Service.h"

namespace veil::test {
namespace {

/// A wrapper whose readiness the test sets, and which records what it was asked to show.
struct FakeAd : IAd {
    bool interReady = true, rewardReady = true, appOpenReady = true;
    int interShows = 0, rewardShows = 0, appOpenShows = 0;

    // The callbacks are dropped, so this wrapper never reports a close or a reward. A test has to
    // call the manager's OnInter, OnRewardSuccess or OnAppOpen itself.
    void OnInit(Action, Action, Action, Action, RevenueHandler, Action) override {}
    void OnInitInter(Action, RevenueHandler, Action) override {}
    bool IsRewardReady() override { return rewardReady; }
    bool IsInterReady() override { return interReady; }
    void OnShowInter() override { ++interShows; }
    void OnShowBanner() override {}
    void OnShowMrec() override {}
    void OnShowReward() override { ++rewardShows; }
    void OnShowAppOpenAds() override { ++appOpenShows; }
    void OnHideBanner() override {}
    void OnHideMrec() override {}
    bool IsAppOpenAdsReady() override { return appOpenReady; }
};

class AdMgrTest : public AdsTest {
protected:
    // MakeAds has to come first, as it creates the manager whose wrapper is replaced here. `ad` is
    // taken before the move and doesn't own the fake; it is valid as long as the manager keeps it.
    void SetUp() override {
        MakeAds();
        auto fake = std::make_unique<FakeAd>();
        ad = fake.get();
        ads->_ad = std::move(fake);
    }

    FakeAd* ad = nullptr;
    int completed = 0;
    Action Count() {
        return [this] { ++completed; };
    }
};

TEST_F(AdMgrTest, SpacesInterstitialsByTheGameClock) {
    struct Case {
        float stamp, now;
        bool shows;
    };
    // A negative stamp stands for no show so far, so the first request passes at clock 0. After a
    // show at 100, exactly 60 seconds aren't enough, and 160.1 is.
    for (const Case& c : {Case{-1, 0, true}, Case{100, 160, false}, Case{100, 160.1f, true}}) {
        SCOPED_TRACE(fmt::format("stamp {} at {}", c.stamp, c.now));
        ads->_timeShowAd = c.stamp;
        world.time.now = c.now;
        // The cases share one manager and one counter, so both counts start again for each.
        ad->interShows = completed = 0;
        ads->OnInterstitialView(Count());
        EXPECT_EQ(ad->interShows, c.shows ? 1 : 0);
        // A paced show runs the continuation only when the ad closes; an early one at once.
        EXPECT_EQ(completed, c.shows ? 0 : 1);
    }

    // The last case left its continuation waiting. The close runs it and stamps the time of
    // closing, 200, not the 160.1 at which the ad was shown.
    world.time.now = 200;
    ads->OnInter();  // the close of the last show
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(ads->_timeShowAd, 200);
}

TEST_F(AdMgrTest, InterstitialGatesStopEvenTheContinuation) {
    // Each pass shuts just one gate: first isShowAds is off with isCapInter on, then the other way
    // round. So either one alone must stop the request.
    for (const bool showAds : {false, true}) {
        root->isShowAds = showAds;
        root->isCapInter = !showAds;
        ads->OnInterstitialView(Count());
    }
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(ad->interShows, 0);
}

TEST_F(AdMgrTest, PacedWithoutALoadedInterstitialAsksTheSecondNetwork) {
    ad->interReady = false;
    for (const bool endInterAoA : {false, true}) {
        root->EndInter_AoA = endInterAoA;
        root->isShowAoA = true;
        // Empties the log, so that each pass counts only its own message.
        log.Take();
        ads->OnInterstitialView(Count());
        // The app-open switch starts on in both passes and stays on only if EndInter_AoA is set.
        EXPECT_EQ(root->isShowAoA, endInterAoA);
        EXPECT_EQ(log.Count("Interstitial ad is not ready yet."), 1);
    }
    EXPECT_EQ(completed, 0);
}

TEST_F(AdMgrTest, RewardedRequestsFollowTheSwitchAndTheFill) {
    int successes = 0, failures = 0;
    // Both outcomes are counted, so each step below can tell success, failure and no answer apart.
    const auto request = [&] { ads->OnRewardView([&] { ++successes; }, [&] { ++failures; }); };

    root->isShowAds = false;
    // The ad is also not ready, which proves that the success doesn't come from one.
    ad->rewardReady = false;
    request();
    EXPECT_EQ(successes, 1) << "with ads off the reward comes without an ad";

    root->isShowAds = true;
    request();
    EXPECT_EQ(failures, 1);

    ad->rewardReady = true;
    root->isShowAoA = true;
    request();
    EXPECT_EQ(ad->rewardShows, 1);
    // Starting a rewarded ad turns the app-open switch off, so that no app-open ad comes on top of
    // it.
    EXPECT_FALSE(root->isShowAoA);
    EXPECT_EQ(successes + failures, 2) << "nothing runs until the ad answers";
    ads->OnRewardSuccess();
    EXPECT_EQ(successes, 2);
}

TEST_F(AdMgrTest, AppOpenNeedsBothGatesAndStartsTheSpacing) {
    root->isShowAoA = false;
    ads->ShowAdIfReady(Count());
    // The sum is 0 only if neither an ad was shown nor the continuation ran.
    EXPECT_EQ(ad->appOpenShows + completed, 0);

    root->isShowAoA = true;
    ad->appOpenReady = false;
    ads->ShowAdIfReady(Count());
    EXPECT_EQ(completed, 1) << "not loaded: the continuation runs at once";

    ad->appOpenReady = true;
    world.time.now = 42;
    ads->ShowAdIfReady(Count());
    EXPECT_EQ(ad->appOpenShows, 1);
    // The close runs the waiting continuation, the second after the one that ran at once, and
    // stamps 42. The next interstitial then has to wait until after 102.
    ads->OnAppOpen();
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(ads->_timeShowAd, 42);
}

/// The facade over the real wrapper and the local mediation.
class MediationTest : public AdsTest {
protected:
    // The cast holds only while the registered mediation is the local one.
    LocalMediation& Local() { return static_cast<LocalMediation&>(Service<Mediation>()); }
};

TEST_F(MediationTest, EachRewardedOfferPaysOnceWhenWatchedAndNotWhenClosedEarly) {
    MakeAds();
    // Ads load over simulated time, so an offer made before this would find nothing ready.
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardReady(); }));
    int successes = 0, failures = 0;

    ads->OnRewardView([&] { ++successes; }, [&] { ++failures; });
    EXPECT_TRUE(Screen().Showing());
    EXPECT_TRUE(world.Paused());
    const double gameClock = world.time.now;
    // Stops half a second short of the reward, and the next second crosses it, so the payment is
    // pinned to that moment.
    world.Run(AdScreen::RewardSeconds - 0.5f);
    EXPECT_EQ(successes, 0);
    world.Run(1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(world.time.now, gameClock) << "the game's clock stands still under the card";
    // Closing after the payment must not pay again; the extra second would show a late second
    // call.
    Screen().Close();
    EXPECT_FALSE(world.Paused());
    world.Run(1);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(root->isShowAoA);
    EXPECT_EQ(Events().Count("Reward_Ads_complete"), 1);

    // The first ad is used up, so the second offer needs a new load.
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardReady(); }));
    ads->OnRewardView([&] { ++successes; }, [&] { ++failures; });
    world.Run(1);
    Screen().Close();
    world.Run(5);
    EXPECT_EQ(successes, 1);
    // An early close is neither a success nor a failure: no callback runs, even after 5 more
    // seconds.
    EXPECT_EQ(failures, 0);
}

TEST_F(MediationTest, RewardedWithoutFillFailsAtOnce) {
    LocalBehaviour behaviour = QuickServices();
    behaviour.mediation.noFill = {"rewarded"};
    MakeAds(behaviour);
    // Time for the load attempts to be answered, so the failure comes from the missing fill and
    // not from a load still under way.
    world.Run(5);
    int failures = 0;
    ads->OnRewardView([] { FAIL(); }, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(Screen().Showing());
}

TEST_F(MediationTest, InterstitialReportsItsLifeAndRevenue) {
    LocalBehaviour behaviour = QuickServices();
    behaviour.mediation.revenue = 0.25;
    MakeAds(behaviour);
    ASSERT_TRUE(RunUntil([&] { return ads->_ad->IsInterReady(); }));
    EXPECT_EQ(Events().Count("Inter_ads_Show"), 1) << "sent on load, before any show";

    int completed = 0;
    root->OnInterPlayGame = true;
    ads->OnInterstitialView([&] { ++completed; });
    world.Run(0.1f);
    EXPECT_FALSE(ads->IsAppOpenAdsReady()) << "no app-open ad over a full-screen one";
    Screen().Close();
    world.Run(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_GE(ads->_timeShowAd, 0);
    EXPECT_TRUE(root->isShowAoA);
    EXPECT_EQ(Events().Count("Inter_ads_Complete"), 1);

    const std::vector<std::string> lines = Events().Lines();
    const auto impression = std::ranges::find_if(
        lines, [](const std::string& line) { return line.find("ad_impression") != line.npos; });
    // Must stop the test here, since the next line reads through the iterator.
    ASSERT_NE(impression, lines.end());
    EXPECT_EQ(*impression,
              R"({"event":"ad_impression","params":{"ad_platform":"Applovin","ad_source":"Local",)"
              R"("ad_unit_name":"inter","ad_format":"INTER","value":0.25,"currency":"USD"}})");
    EXPECT_EQ(Events().Count("ad_revenue"), 1);
}

TEST_F(MediationTest, FailedLoadsBackOffUpToAMinute) {
    LocalBehaviour behaviour = QuickServices();
    behaviour.mediation.noFill = {"interstitial"};
    MakeAds(behaviour);
    // The wrapper's retries are seen only through the number of loads that the mediation has been
    // asked for.
    const auto loads = [&] { return Local().LoadCount(Mediation::Format::Interstitial); };
    ASSERT_TRUE(RunUntil([&] { return loads() == 1; }));

    std::vector<int> waits;
    double last = world.time.now;
    while (waits.size() < 7) {
        const int before = loads();
        // The limit of 70 seconds must stay above the longest wait, 64.
        ASSERT_TRUE(RunUntil([&] { return loads() > before; }, 70));
        // Time moves in frames, so a wait ends slightly off the whole second and is rounded.
        waits.push_back(static_cast<int>(std::lround(world.time.now - last)));
        last = world.time.now;
    }
    // The wait doubles with each failure up to the sixth, 64, and stays there.
    EXPECT_EQ(waits, (std::vector{2, 4, 8, 16, 32, 64, 64}));
}

TEST_F(MediationTest, BannerShowsOnlyWhileAdsAreOn) {
    MakeAds();
    // The services get time to start first, so the hidden banner below is due to the switch.
    world.Run(4);
    root->isShowAds = false;
    ads->OnBannerView(true);
    world.Run(0.1f);
    EXPECT_FALSE(Screen().Visible(AdScreen::Slot::Banner));

    root->isShowAds = true;
    ads->OnBannerView(true);
    ads->OnMrec(true);
    world.Run(0.1f);
    EXPECT_TRUE(Screen().Visible(AdScreen::Slot::Banner));
    EXPECT_TRUE(Screen().Visible(AdScreen::Slot::MRec));
    EXPECT_EQ(Local().PositionOf("banner"), Mediation::Position::BottomCenter);
    EXPECT_EQ(Local().PositionOf("mrec"), Mediation::Position::TopLeft);

    root->isShowAds = false;
    ads->OnMrec(false);
    EXPECT_FALSE(Screen().Visible(AdScreen::Slot::MRec)) << "hiding always goes through";
}

TEST_F(MediationTest, TheRectangleAtAPointGoesByTheScreensDpiAndSafeArea) {
    // Inside this test the name means this struct and hides the fixture's Screen().
    struct Screen : DeviceStatus {
        float dpi = 0;
        Rect safe;
        Reachability InternetReachability() const override { return {}; }
        float ScreenDpi() const override { return dpi; }
        Rect SafeArea() const override { return safe; }
    };
    auto& screen = world.Provide<DeviceStatus, Screen>();
    world.screenSize = {1080, 1920};
    MakeAds();
    auto& wrapper = static_cast<ApplovinAds&>(*ads->_ad);

    // Density 3 at 480 dpi; the rectangle is 900 by 750 pixels, pushed right by the safe area.
    screen.dpi = 480;
    screen.safe = {{200, 0}, {1080, 1920}};
    // The wrapper reads the screen anew at each call, so the test can change dpi and safe area in
    // between.
    wrapper.SetMRec();
    ASSERT_TRUE(Local().PointOf("mrec"));
    // Centred, the rectangle would start at (1080 - 900) / 2 = 90 pixels. The safe area starts at
    // 200, so it moves there, and density 3 turns that into 66.7 units.
    EXPECT_FLOAT_EQ(Local().PointOf("mrec")->x, 200 / 3.0f);
    EXPECT_FLOAT_EQ(Local().PointOf("mrec")->y, 305);

    // A screen that does not tell: the service's density of 2.
    screen.dpi = 0;
    screen.safe.min.x = 0;
    wrapper.SetMRec();
    // At density 2 the screen is 540 by 960 units and the rectangle 300 wide, so x is (540 - 300)
    // / 2 = 120. Below the point remain 335 units, as before: 640 - 335 = 305 at density 3, 960 -
    // 335 = 625 here.
    EXPECT_EQ(Local().PointOf("mrec"), Vec2(120, 625));
}

TEST(MRecPlacement, StaysInsideTheSafeArea) {
    // 1080 by 1920 at 480 dpi: density 3, the rectangle 900 by 750 pixels.
    const MRecScreen tall{
        .dpi = 480, .width = 1080, .height = 1920, .safeWidth = 1080, .safeHeight = 1920};
    // 90 pixels of margin on the left, divided by 3, give 30.
    EXPECT_EQ(MRecPoint(tall), Vec2(30, 305));

    MRecScreen narrowSafe = tall;
    narrowSafe.safeX = 200;
    EXPECT_FLOAT_EQ(MRecPoint(narrowSafe).x, 200 / 3.0f);

    // The dpi is left out, so the service's density is used: 410 pixels / 2 = 205.
    const MRecScreen unknownDpi{
        .serviceDensity = 2, .width = 1920, .height = 1080, .safeWidth = 1920, .safeHeight = 1080};
    EXPECT_FLOAT_EQ(MRecPoint(unknownDpi).y, (1080 - 110 - 500 - 60) / 2.0f);
}

}  // namespace
}  // namespace veil::test
