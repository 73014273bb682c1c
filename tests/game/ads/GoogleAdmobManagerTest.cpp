/*
 * Follows the network manager's ads from load through show to close, and the hold-back that a
 * closed interstitial puts on the next one. Tests wait for an ad slot to fill, call a show method,
 * close the ad on the simulated screen and advance the world until the answer arrives. The gates
 * on the root decide whether an ad may show, and the facade holds the time stamp and the spacing.
 */
#include <thread>

#include <nlohmann/json.hpp>

#include "game/ads/AdsFixture.h"
#include "services/LocalAdNetwork.h"
#include "services/Service.h"

namespace veil::test {
namespace {

class GoogleAdmobManagerTest : public AdsTest {
protected:
    // The slot is taken by reference, so the predicate sees the manager fill it in a later frame.
    // It gives up after two seconds.
    bool Loaded(const GoogleAdmobManager::Ad& slot) {
        return RunUntil([&] { return slot != nullptr; }, 2);
    }
};

TEST_F(GoogleAdmobManagerTest, ClosedInterstitialStampsReloadsAndHoldsBackForTheSpacing) {
    MakeAds();
    ASSERT_TRUE(Loaded(network->_interstitialAd_PlayGame));
    const GoogleAdmobManager::Ad shown = network->_interstitialAd_PlayGame;

    network->ShowInter_PlayGame();
    ASSERT_TRUE(Screen().Showing());
    // A second passes between show and close, so the narrow tolerance below proves that the stamp
    // is the time of closing and not of showing.
    world.Run(1);
    Screen().Close();
    ASSERT_TRUE(RunUntil([&] { return Events().Count("Interstitial_Admob_Close_PlayGame") == 1; }));
    const double closed = world.time.now;

    EXPECT_NEAR(ads->_timeShowAd, closed, 0.05);
    EXPECT_EQ(Events().Count("Interstitial_Admob_Impression_PlayGame"), 1);
    EXPECT_FALSE(root->isCapInter);
    ASSERT_TRUE(RunUntil([&] { return network->_interstitialAd_PlayGame != nullptr; }, 1));
    EXPECT_NE(network->_interstitialAd_PlayGame, shown);

    // With a spacing of 60 s the gate reopens 60 - 2 = 58 s after the close. The time already
    // spent waiting for the reload is subtracted, so the checks fall at about 57.9 s and 58.1 s.
    world.Run(57.9f - static_cast<float>(world.time.now - closed));
    EXPECT_FALSE(root->isCapInter);
    world.Run(0.2f);
    EXPECT_TRUE(root->isCapInter) << "open again two seconds short of the spacing";
}

TEST_F(GoogleAdmobManagerTest, HoldBackOutlivesTheManagerThatStartedIt) {
    MakeAds();
    ASSERT_TRUE(Loaded(network->_interstitialAd));
    root->isShowAoA = true;
    network->ShowInter_AOA();
    ASSERT_TRUE(Screen().Showing());
    Screen().Close();
    ASSERT_TRUE(RunUntil([&] { return Events().Count("Interstitial_Admob_Close") == 1; }));
    const double closed = world.time.now;
    // The start-up scene's manager goes with its scene soon after the start-up interstitial.
    network->Owner().DestroyNow();
    EXPECT_FALSE(root->isCapInter);
    world.Run(57.9f - static_cast<float>(world.time.now - closed));
    EXPECT_FALSE(root->isCapInter);
    world.Run(0.2f);
    EXPECT_TRUE(root->isCapInter);
}

TEST_F(GoogleAdmobManagerTest, HoldBackWithASpacingOfOneNeverOpens) {
    MakeAds();
    // Two seconds short of this spacing is 1 - 2 = -1 s, and the gate stays shut instead of
    // opening at once.
    ads->_timeDelayAds = 1;
    network->CappingInter();
    world.Run(5);
    EXPECT_FALSE(root->isCapInter);
}

TEST_F(GoogleAdmobManagerTest, AnswersComeOnTheNetworksThreadAndActOnTheMainThread) {
    MakeAds();
    world.Step(1.0f / 60);  // The manager asks for its four interstitials as it starts.
    ASSERT_EQ(network->_interstitialAd, nullptr);
    auto& local = static_cast<LocalAdNetwork&>(Service<AdNetwork>());
    // Asked last, so answered after the manager's loads and in the same hand-over.
    bool onNetworkThread = false;
    // Both flags start at the value that fails the test, so a probe that was never answered cannot
    // pass unnoticed.
    bool managerActedAlready = true;
    // The callback writes to locals of this test, so the test has to keep running until the answer
    // has come.
    local.LoadInterstitial("probe", {}, [&](auto, auto) {
        onNetworkThread = local.Thread().IsThisThread();
        managerActedAlready = network->_interstitialAd != nullptr ||
                              log.Count("Interstitial ad loaded with response : ") > 0;
    });
    ASSERT_TRUE(Loaded(network->_interstitialAd));
    EXPECT_TRUE(onNetworkThread);
    EXPECT_FALSE(managerActedAlready) << "the manager's answers wait for the main thread";
    EXPECT_EQ(log.Count("Interstitial ad loaded with response : "), 4);
}

TEST_F(GoogleAdmobManagerTest, AnswersForADestroyedManagerAreDropped) {
    MakeAds();
    ASSERT_TRUE(Loaded(network->_interstitialAd_Inapp));
    network->ShowInter_Inapp();
    network->Owner().DestroyNow();
    Screen().Close();
    world.Run(1);
    EXPECT_EQ(Events().Count("Interstitial_Admob_Close_Inapp"), 0);
    // Handling the close would have shut this gate, so its being open shows that the answer was
    // dropped.
    EXPECT_TRUE(root->isCapInter);

    // A new manager, as a scene load makes, whose loads are cut short by the next load.
    network = &Object::Create("GoogleAdmobManager").Add<GoogleAdmobManager>();
    world.Step(1.0f / 60);
    log.Take();
    // Destroyed one frame after its start, while the answers to its loads are still outstanding.
    network->Owner().DestroyNow();
    world.Run(1);
    EXPECT_EQ(log.Count("loaded with response"), 0);
}

TEST_F(GoogleAdmobManagerTest, FailedLoadIsNotRetriedAndShowsOnlySayNotReady) {
    LocalBehaviour behaviour = QuickServices();
    behaviour.network.noFill = {"interstitial"};
    MakeAds(behaviour);
    world.Run(2);
    EXPECT_EQ(log.Count("Interstitial ad failed to load an ad with error : No fill."), 4);

    log.Take();
    // Ten seconds leave room for a retry. The show that follows reports the missing ad and starts
    // no load either.
    world.Run(10);
    network->ShowInter_Inapp();
    EXPECT_EQ(log.Count("error: Interstitial ad is not ready yet."), 1);
    EXPECT_EQ(log.Count("Loading interstitial ad."), 0);

    // A shut gate is checked before readiness, so the same call now logs nothing at all.
    root->isCapInter = false;
    log.Take();
    network->ShowInter_Inapp();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(GoogleAdmobManagerTest, StartUpInterstitialNeedsOnlyTheAppOpenGate) {
    MakeAds();
    ASSERT_TRUE(Loaded(network->_interstitialAd));
    // The two gates that hold back other interstitials are shut, which leaves the app-open gate as
    // the one that lets this ad through.
    root->isShowAds = false;
    root->isCapInter = false;
    root->isShowAoA = true;
    network->ShowInter_AOA();
    EXPECT_TRUE(Screen().Showing());
    EXPECT_FALSE(root->isShowAoA);
}

TEST_F(GoogleAdmobManagerTest, AppOpenAdRoad) {
    MakeAds();
    ASSERT_TRUE(Loaded(network->appOpenAd));
    root->isShowAoA = false;
    network->ShowAppOpenAd();
    EXPECT_FALSE(Screen().Showing());

    root->isShowAoA = true;
    network->ShowAppOpenAd();
    ASSERT_TRUE(Screen().Showing());
    EXPECT_FALSE(root->isShowAoA);
    Screen().Close();
    // Showing the ad lowers the app-open gate and closing it raises the gate again.
    ASSERT_TRUE(RunUntil([&] { return root->isShowAoA; }, 1));
    EXPECT_EQ(log.Count("App open ad full screen content closed."), 1);
    EXPECT_TRUE(root->isCapInter) << "an app-open ad starts no hold-back";
}

TEST_F(GoogleAdmobManagerTest, PaidEventsReportTheSinglePrecisionValue) {
    MakeAds();
    // The amount is in millionths, so this is 123.456789. Single precision cannot hold that, and
    // the nearest value prints as 123.456795, which both events must report.
    network->OnPaidEventBanner(nullptr, "Inter_Admob", AdNetwork::AdValue{123456789, "EUR"});
    // Without a value the call logs a line and reports no revenue.
    network->OnPaidEventBanner(nullptr, "Inter_Admob", std::nullopt);
    EXPECT_EQ(log.Count("Banner ad: impression data is null!"), 1);

    double reported[2] = {};
    for (const std::string& line : Events().Lines()) {
        // The ordered parser keeps the keys as written, so begin() below is the first parameter in
        // the record.
        const auto record = nlohmann::ordered_json::parse(line);
        if (record["event"] == "ad_impression") {
            reported[0] = record["params"]["value"];
            EXPECT_EQ(record["params"]["currency"], "EUR");
            EXPECT_EQ(record["params"].begin().key(), "ad_platform");
        }
        if (record["event"] == "ad_revenue") reported[1] = record["params"]["revenue"];
    }
    for (const double value : reported) EXPECT_EQ(fmt::format("{:.6f}", value), "123.456795");
}

}  // namespace
}  // namespace veil::test
