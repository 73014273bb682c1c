// How often the game may show an interstitial, played from the launch: the spacing on the game's
// clock, the second network's hold-back after its own, the first start's hold-back, and the
// back-off of loads that find no ad.
#include <gtest/gtest.h>

#include "AdRun.h"
#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"
#include "game/bots/BotSeekController.h"
#include "services/LocalMediation.h"
#include "services/LocalSettings.h"
#include "services/Service.h"
#include "engine/scene/Find.h"

namespace veil::playtest {
namespace {

/// No ad at the launch, no hold-back at the first start, and twenty seconds between interstitials.
constexpr const char* Remote = R"({"TypeAppOpen": "3", "TimeAdsStart": "2", "Interdelay": "20"})";
constexpr double Spacing = 20;
constexpr double Frame = Driver::FrameSeconds;

/// What one press of the pose panel's button, an interstitial point, brought.
struct Asked {
    bool notice = false;  ///< The short notice before an interstitial.
    std::string card;     ///< The card's title and service; empty for none.
};

Asked AskAtPoseButton(AdRun& run) {
    run.Ask("tap Btn_DoiDang");
    Asked asked{.notice = AdRun::Active("LoadingAdsUI")};
    run.Ask("wait 1");
    if (AdRun::Active("AdCard")) asked.card = run.CardTitle() + " / " + run.CardFrom();
    return asked;
}

/// Runs frames until the game's clock reads `at`.
void RunTo(AdRun& run, double at) {
    ASSERT_TRUE(run.Until([&] { return AdRun::Now() >= at; }, static_cast<float>(at + 1)));
}

/// A hiding match in which the seekers never set out.
void EnterQuietMatch(AdRun& run) {
    ASSERT_TRUE(run.Launch());
    FindComponent<BotSeekController>()->graceTime = 600;
    ASSERT_TRUE(run.EnterMatch(false));
}

/// Spacing that runs on the game's clock, and so comes out the same on a slow device, where only
/// the stand-in services' delays, on the real clock, pass in fewer frames.
class AdSpacing : public testing::TestWithParam<double> {};

TEST_P(AdSpacing, InterstitialsKeepTheirSpacingOnTheGameClock) {
    AdRun run({.remote = Remote, .slowClockMs = GetParam()});
    EnterQuietMatch(run);
    ASSERT_EQ(AdMgr::Instance()->_timeShowAd, -1) << "the run's first request is paced";

    const double asked = AdRun::Now();
    Asked first = AskAtPoseButton(run);
    EXPECT_TRUE(first.notice);
    EXPECT_EQ(first.card, "Interstitial / Placeholder from the local mediation service");
    const double shown = AdRun::Now();
    // The press and the card's own frame come on top.
    EXPECT_NEAR(shown - asked, RootManager::NoticeSeconds, 3 * Frame) << "after the notice";
    run.Ask("wait 3");
    EXPECT_EQ(AdRun::Now(), shown) << "the game's clock stands still under the card";
    run.Ask("tap AdClose");
    run.Ask("wait 0");
    const double stamp = AdMgr::Instance()->_timeShowAd;
    EXPECT_NEAR(stamp, AdRun::Now(), Frame) << "the close starts the spacing";
    EXPECT_EQ(AdRun::Events("Inter_ads_Complete"), 1);

    Asked soon = AskAtPoseButton(run);
    EXPECT_TRUE(soon.notice) << "the point itself is open";
    EXPECT_EQ(soon.card, "") << "but the spacing holds the ad back";

    // The request lands the notice's 0.6 s after the press.
    RunTo(run, stamp + Spacing - 1.5);
    EXPECT_EQ(AskAtPoseButton(run).card, "") << "still within the spacing";
    RunTo(run, stamp + Spacing);
    EXPECT_EQ(AskAtPoseButton(run).card,
              "Interstitial / Placeholder from the local mediation service");
}

TEST_P(AdSpacing, TheSecondNetworkStandsInAndHoldsBackTwoSecondsShortOfTheSpacing) {
    AdRun run({.remote = Remote,
               .services = R"({"mediation": {"noFill": ["interstitial"]}})",
               .slowClockMs = GetParam()});
    EnterQuietMatch(run);

    EXPECT_EQ(AskAtPoseButton(run).card,
              "Interstitial / Placeholder from the local second ad network");
    run.Ask("tap AdClose");
    run.Ask("wait 0");
    const double closed = AdRun::Now();
    EXPECT_NEAR(AdMgr::Instance()->_timeShowAd, closed, Frame);
    EXPECT_EQ(AdRun::Events("Interstitial_Admob_Close_Inapp"), 1);
    ASSERT_FALSE(RootManager::Instance->isCapInter);

    const Asked held = AskAtPoseButton(run);
    EXPECT_FALSE(held.notice) << "while held back the point asks nothing";
    EXPECT_EQ(held.card, "");

    ASSERT_TRUE(run.Until([] { return RootManager::Instance->isCapInter; }, 30));
    EXPECT_NEAR(AdRun::Now() - closed, Spacing - 2, 2 * Frame);
    const Asked early = AskAtPoseButton(run);
    EXPECT_TRUE(early.notice);
    EXPECT_EQ(early.card, "") << "the spacing itself has two seconds to go";

    RunTo(run, closed + Spacing);
    EXPECT_EQ(AskAtPoseButton(run).card,
              "Interstitial / Placeholder from the local second ad network")
        << "the network loaded its ad again after the close";
}

INSTANTIATE_TEST_SUITE_P(EveryClock, AdSpacing, testing::Values(0.0, 5.0),
                         [](const auto& info) { return info.param > 0 ? "Slow" : "Frames"; });

enum class Start { First, Later, ReloadedDuringTheHoldBack };

std::string StartName(Start start) {
    constexpr const char* Names[] = {"First", "Later", "Reloaded"};
    return Names[static_cast<int>(start)];
}

class FirstStartHoldBack : public testing::TestWithParam<Start> {};

TEST_P(FirstStartHoldBack, OpensTwoSecondsShortOfItsLengthOnlyOnTheFirstStart) {
    KeptFolder data("holdback-" + StartName(GetParam()));
    constexpr const char* TenSeconds = R"({"TypeAppOpen": "3", "TimeAdsStart": "10"})";
    if (GetParam() == Start::Later) {
        AdRun first({.remote = TenSeconds, .data = data.path});
        ASSERT_TRUE(first.Launch());
        first.Ask("wait 1");
    }
    AdRun run({.remote = TenSeconds, .data = data.path});
    ASSERT_TRUE(run.Until([&] { return run.Ask("state")["scene"] == "SampleScene"; }, 10));
    // The home controller starts in the scene's first frame.
    run.Ask("wait 0");
    const double start = AdRun::Now();
    ASSERT_TRUE(run.Launch());

    switch (GetParam()) {
        case Start::First:
            EXPECT_FALSE(RootManager::Instance->isCapInter);
            ASSERT_TRUE(run.Until([] { return RootManager::Instance->isCapInter; }, 15));
            EXPECT_NEAR(AdRun::Now() - start, 8, 2 * Frame);
            break;
        case Start::Later:
            EXPECT_TRUE(RootManager::Instance->isCapInter) << "no hold-back after the first start";
            break;
        case Start::ReloadedDuringTheHoldBack:
            // A character change reloads the game scene, and with it goes the timer.
            run.Ask("tap HomeCanvas/BtnHide");
            run.Ask("tap SelectPlayerCanvas/Panel/BtnPlayer2");
            run.Ask("tap SelectPlayerCanvas/ButtonPlay");
            ASSERT_TRUE(run.Until([] { return AdRun::Active("MapCanvas"); }, 5));
            ASSERT_LT(AdRun::Now() - start, 8);
            RunTo(run, start + 30);
            EXPECT_FALSE(RootManager::Instance->isCapInter) << "held back for the rest of the run";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStart, FirstStartHoldBack,
                         testing::Values(Start::First, Start::Later,
                                         Start::ReloadedDuringTheHoldBack),
                         [](const auto& info) { return StartName(info.param); });

TEST(AdPacing, OnTheFirstStartItsOwnHoldBackOutlastsTheStartUpInterstitials) {
    AdRun run({.remote = R"({"TypeAppOpen": "1", "TimeAdsStart": "30", "Interdelay": "10"})"});
    ASSERT_TRUE(run.Until([] { return AdRun::Active("AdCard"); }, 20));
    run.Ask("tap AdClose");
    run.Ask("wait 0");
    const double closed = AdRun::Now();
    ASSERT_TRUE(run.Until([&] { return run.Ask("state")["scene"] == "SampleScene"; }, 5));
    run.Ask("wait 0");
    const double start = AdRun::Now();

    // The interstitial's own hold-back would have ended 8 s after its close.
    RunTo(run, closed + 12);
    EXPECT_FALSE(RootManager::Instance->isCapInter);
    ASSERT_TRUE(run.Until([] { return RootManager::Instance->isCapInter; }, 25));
    EXPECT_NEAR(AdRun::Now() - start, 28, 2 * Frame);
}

TEST(AdPacing, OnALaterStartTheStartUpInterstitialHoldsBackOnlyForTheSpacing) {
    KeptFolder data("startup-interstitial");
    constexpr const char* StartUpInterstitial =
        R"({"TypeAppOpen": "1", "TimeAdsStart": "10", "Interdelay": "20", "LoadingShow": true,
            "OnInterPlayGame": true})";
    {
        AdRun first({.remote = StartUpInterstitial, .data = data.path});
        ASSERT_TRUE(first.Launch());
        first.Ask("wait 10");
    }
    AdRun run({.remote = StartUpInterstitial, .data = data.path});
    ASSERT_TRUE(run.Until([] { return AdRun::Active("AdCard"); }, 20));
    EXPECT_EQ(run.CardTitle(), "Interstitial");
    run.Ask("tap AdClose");
    run.Ask("wait 0");
    const double closed = AdRun::Now();
    EXPECT_FALSE(RootManager::Instance->isCapInter) << "the close holds interstitials back";

    ASSERT_TRUE(run.Until([] { return AdRun::Active("HomeCanvas/BtnSeek"); }, 10));
    run.Ask("wait 0");
    // The second start offers the rate pop-up.
    if (AdRun::Active("RateCanvas")) run.Ask("tap RateCanvas/Panel/ButtonLate");
    ASSERT_TRUE(run.Until([] { return RootManager::Instance->isCapInter; }, 25))
        << "the hold-back begun in the start-up scene ends in the game scene";
    EXPECT_NEAR(AdRun::Now() - closed, Spacing - 2, 2 * Frame);

    RunTo(run, closed + Spacing);
    run.Ask("tap HomeCanvas/BtnHide");
    run.Ask("tap SelectPlayerCanvas/ButtonPlay");
    // The loading overlay's end asks for one.
    ASSERT_TRUE(run.Until([] { return AdRun::Active("AdCard"); }, 5));
    EXPECT_EQ(run.CardTitle(), "Interstitial");
}

TEST(AdPacing, RewardedLoadsBackOffUntilAnAdComesAndThenStartAgain) {
    AdRun run({.remote = R"({"TypeAppOpen": "3"})",
               .services = R"({"mediation": {"noFill": ["rewarded"]}})"});
    auto& mediation = dynamic_cast<LocalMediation&>(Service<Mediation>());
    const auto loads = [&] { return mediation.LoadCount(Mediation::Format::Rewarded); };
    const auto fill = [&](bool fills) {
        LocalBehaviour behaviour = LocalSettings();
        behaviour.mediation.noFill.clear();
        if (!fills) behaviour.mediation.noFill.push_back("rewarded");
        Use<LocalServiceSettings>().Set(behaviour);
    };
    /// Game seconds from the last load to the next.
    double last = 0;
    const auto nextLoad = [&] {
        const int before = loads();
        EXPECT_TRUE(run.Until([&] { return loads() > before; }, 70));
        const double gap = AdRun::Now() - last;
        last = AdRun::Now();
        return gap;
    };
    ASSERT_TRUE(run.Until([&] { return loads() == 1; }, 10));
    last = AdRun::Now();
    // Each failure is answered after the stand-in's half-second, then the wait doubles.
    const double LoadDelay = LocalSettings().mediation.loadDelay;
    for (const double wait : {2, 4, 8, 16, 32}) {
        EXPECT_NEAR(nextLoad(), LoadDelay + wait, 2 * Frame);
    }

    // The load under way is the one that finds an ad.
    fill(true);
    ASSERT_TRUE(run.Until([] { return AdMgr::Instance()->IsRewardReady(); }, 1));
    EXPECT_EQ(AdRun::Events("Reward_Ads_Request"), 1);

    // The ad pays for a map; the load after it finds nothing and waits from the start again.
    ASSERT_TRUE(run.Launch());
    ASSERT_TRUE(run.OpenMaps(true));
    run.Ask("tap MapCanvas/Panel/Map2");
    run.Ask("tap MapCanvas/ButtonPlay");
    ASSERT_TRUE(AdRun::Active("AdCard"));
    fill(false);
    run.Ask("until AdRewardEarned 10");
    run.Ask("tap AdClose");
    nextLoad();
    EXPECT_NEAR(nextLoad(), LoadDelay + 2, 2 * Frame);
}

}  // namespace
}  // namespace veil::playtest
