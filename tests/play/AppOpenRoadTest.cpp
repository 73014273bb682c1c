// The ad that the launch shows as its loading bar nears the end, by each road that the remote
// value can choose, with the ad loaded and without one.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdRun.h"
#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"

namespace veil::playtest {
namespace {

struct Road {
    int type;              ///< The remote value.
    const char* services;  ///< How the stand-ins fill.
    const char* title;     ///< Of the card shown; empty for none.
    const char* from;      ///< The service that the card names.
    const char* line;      ///< A log line of this road, if it has one.
    const char* closed;    ///< The analytics event of the card's close, if it has one.
    bool stamps;           ///< The close starts the interstitial spacing.
};

const Road Roads[] = {
    {0, "", "App open", "second ad network", "Showing app open ad.", nullptr, false},
    {0, R"({"network": {"noFill": ["appOpen"]}})", "", "", "App open ad is not ready yet.", nullptr,
     false},
    {1, "", "Interstitial", "second ad network", "Showing interstitial ad.",
     "Interstitial_Admob_Close", true},
    {1, R"({"network": {"noFill": ["interstitial"]}})", "", "", "Interstitial ad is not ready yet.",
     nullptr, false},
    {2, "", "App open", "mediation service", nullptr, "AOA_ads_Complete", true},
    {2, R"({"mediation": {"noFill": ["appOpen"]}})", "", "", nullptr, nullptr, false},
    {3, "", "", "", nullptr, nullptr, false},
};

class AppOpenRoad : public testing::TestWithParam<Road> {};

TEST_P(AppOpenRoad, ShowsItsOneAdBeforeHomeOrGoesOnWithout) {
    const Road& road = GetParam();
    AdRun run({.remote = fmt::format(R"({{"TypeAppOpen": "{}"}})", road.type),
               .services = road.services});
    int cards = 0;
    std::string title, from;
    const bool home = run.Until(
        [&] {
            if (AdRun::Active("AdCard")) {
                ++cards;
                title = run.CardTitle();
                from = run.CardFrom();
                const double shownAt = AdRun::Now();
                run.Ask("wait 2");
                EXPECT_EQ(run.Ask("state")["scene"], "Startup") << "the bar waits for the ad";
                EXPECT_EQ(AdRun::Now(), shownAt) << "the game's clock stands still under it";
                run.Ask("tap AdClose");
            }
            return AdRun::Active("HomeCanvas/BtnSeek");
        },
        20);
    ASSERT_TRUE(home);
    ASSERT_TRUE(RootManager::Instance);
    EXPECT_EQ(RootManager::Instance->TypeAppOpen, road.type) << "the remote value was read first";

    EXPECT_EQ(cards, *road.title ? 1 : 0);
    EXPECT_EQ(title, road.title);
    EXPECT_THAT(from, testing::HasSubstr(road.from));
    EXPECT_EQ(run.Logged("vvvvvv"), road.type == 0 ? 1 : 0);
    if (road.line) {
        EXPECT_EQ(run.Logged(road.line), 1);
    }
    if (road.closed) {
        EXPECT_EQ(AdRun::Events(road.closed), 1);
    }
    EXPECT_EQ(AdMgr::Instance()->_timeShowAd >= 0, road.stamps);
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, AppOpenRoad, testing::ValuesIn(Roads), [](const auto& info) {
    return fmt::format("Type{}{}", info.param.type, *info.param.services ? "NoFill" : "");
});

}  // namespace
}  // namespace veil::playtest
