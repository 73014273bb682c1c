// The native full-screen overlay at the game's interstitial points: its style drawn from the bag,
// its revenue report, and what follows its close by the start-up road and the placement.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdRun.h"
#include "game/ads/RootManager.h"
#include "game/bots/BotSeekController.h"
#include "engine/scene/Find.h"

namespace veil::playtest {
namespace {

enum class Placement { Home, Match, Result };

struct NativeCase {
    int typeAppOpen;
    Placement placement;
    int percentClick;    ///< Draws of each hundred that take the new style.
    const char* style;   ///< The card's title.
    const char* follow;  ///< The suffix of the second network's interstitial after the close.
};

const NativeCase Cases[] = {
    {1, Placement::Home, 100, "Native, new", "_PlayGame"},
    {1, Placement::Match, 0, "Native", "_Inapp"},
    {1, Placement::Result, 0, "Native", "_EndGame"},
    {0, Placement::Match, 0, "Native", nullptr},
    {2, Placement::Match, 100, "Native, new", nullptr},
};

std::string Remote(const NativeCase& c) {
    // The overlay between screens runs on the roads that need it; at home its end is the point.
    const bool loading = c.placement != Placement::Match;
    const bool home = c.placement == Placement::Home;
    return fmt::format(
        R"({{"InterNative": true, "IsNativeNew": true, "PercentClick": "{}", "TypeAppOpen": "{}",
             "InterInApp": true, "InterPlayGame": true, "InterEndGame": true, "TimeAdsStart": "2",
             "LoadingShow": {}, "OnInterPlayGame": {}}})",
        c.percentClick, c.typeAppOpen, loading, home);
}

/// A card that is up is closed; it must not be the native one, which needs its bridge connected
/// by an earlier request of the scene.
void CloseFirstCard(AdRun& run) {
    if (!AdRun::Active("AdCard")) return;
    EXPECT_THAT(run.CardTitle(), testing::Not(testing::StartsWith("Native")));
    run.Ask("tap AdClose");
}

/// Makes the first interstitial request of the game scene and then the second, at which the
/// overlay is shown.
void AskTwice(AdRun& run, Placement placement) {
    switch (placement) {
        case Placement::Home:
            run.Ask("tap HomeCanvas/BtnSeek");
            run.Ask("tap SelectPlayerCanvas/ButtonPlay");
            ASSERT_TRUE(run.Until([] { return AdRun::Active("MapCanvas/ButtonPlay"); }, 10));
            // The overlay's end asks for the first one.
            run.Ask("wait 1");
            CloseFirstCard(run);
            run.Ask("tap MapCanvas/ButtonPlay");
            return;
        case Placement::Match:
            FindComponent<BotSeekController>()->graceTime = 600;
            ASSERT_TRUE(run.EnterMatch(false));
            run.Ask("tap Btn_DoiDang");
            run.Ask("wait 1");
            CloseFirstCard(run);
            run.Ask("tap Btn_DoiDang");
            return;
        case Placement::Result:
            FindComponent<BotSeekController>()->roundTime = 600;
            ASSERT_TRUE(run.EnterMatch(false));
            run.Ask("tap Btn_DoiDang");
            run.Ask("wait 1");
            CloseFirstCard(run);
            ASSERT_TRUE(run.Until([] { return AdRun::Active("CaughtPopup"); }, 200));
            run.Ask("tap CaughtPopup/Panel/GiveUpBtn");
            run.Ask("tap DefeatPopup/NextBtn");
            return;
    }
}

std::string Name(const NativeCase& c) {
    constexpr const char* Places[] = {"Home", "Match", "Result"};
    return fmt::format("Type{}At{}", c.typeAppOpen, Places[static_cast<int>(c.placement)]);
}

class NativeRoad : public testing::TestWithParam<NativeCase> {};

TEST_P(NativeRoad, ShowsTheOverlayAndFollowsItsClose) {
    const NativeCase& c = GetParam();
    AdRun run({.remote = Remote(c), .services = R"({"native": {"revenue": 0.0123}})"});
    ASSERT_TRUE(run.Launch());
    AskTwice(run, c.placement);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(run.Until([] { return AdRun::Active("AdCard"); }, 5));
    EXPECT_EQ(run.CardTitle(), c.style);
    EXPECT_THAT(run.CardFrom(), testing::HasSubstr("native ad overlay"));
    const int placement = RootManager::Instance->number;
    EXPECT_EQ(placement, static_cast<int>(c.placement));
    run.Ask("wait 0.5");
    EXPECT_FALSE(RootManager::Instance->isShowAoA) << "no app-open ad over the overlay";
    EXPECT_EQ(run.Logged("NATIVE REVENUE: 0.0123 USD"), 1);
    const int appOpenAsks = run.Logged("ccc");

    run.Ask("tap AdClose");
    run.Ask("wait 0.2");
    EXPECT_TRUE(RootManager::Instance->isShowAoA);
    if (!c.follow) {
        EXPECT_FALSE(AdRun::Active("AdCard")) << "nothing follows this road's overlay";
        EXPECT_EQ(run.Logged("ccc") - appOpenAsks, c.typeAppOpen == 0 ? 1 : 0);
        return;
    }
    ASSERT_TRUE(AdRun::Active("AdCard"));
    EXPECT_EQ(run.CardTitle(), "Interstitial");
    EXPECT_THAT(run.CardFrom(), testing::HasSubstr("second ad network"));
    run.Ask("tap AdClose");
    run.Ask("wait 0.2");
    EXPECT_EQ(AdRun::Events(std::string("Interstitial_Admob_Close") + c.follow), 1);
    EXPECT_FALSE(RootManager::Instance->isCapInter) << "the network holds the next one back";
}

INSTANTIATE_TEST_SUITE_P(EveryRoadAndPlacement, NativeRoad, testing::ValuesIn(Cases),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace veil::playtest
