// A rewarded ad for the screens' tests, which pay or close it by hand.
#pragma once

#include "game/ads/IAd.h"

namespace veil::test {

/// Its readiness is the test's to set; it counts what it is asked to show.
struct RewardedAd : IAd {
    bool ready = true;
    int shows = 0;
    void OnInit(Action, Action, Action, Action, RevenueHandler, Action) override {}
    void OnInitInter(Action, RevenueHandler, Action) override {}
    bool IsRewardReady() override { return ready; }
    bool IsInterReady() override { return false; }
    void OnShowInter() override {}
    void OnShowBanner() override {}
    void OnShowMrec() override {}
    void OnShowReward() override { ++shows; }
    void OnShowAppOpenAds() override {}
    void OnHideBanner() override {}
    void OnHideMrec() override {}
    bool IsAppOpenAdsReady() override { return false; }
};

}  // namespace veil::test
