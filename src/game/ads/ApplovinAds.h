#pragma once

#include <string>

#include "game/ads/IAd.h"
#include "engine/core/Math.h"

namespace veil {

/// The mediation wrapper: sets up the five formats, reloads each after a show, retries failed
/// full-screen loads with a growing wait, and reports each format's life to analytics.
class ApplovinAds : public IAd, public Tracked {
public:
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    std::string AppOpenAdUnitId;
    std::string MrecAdUnitId;
    /// A full-screen ad of this wrapper is on screen.
    bool isShowingAds = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int appopenRetryAttempt = 0;

    /// The wait before the n-th retry in a row, in seconds: 2, 4, ... 64 at most.
    static double RetryDelay(int attempt);

    void OnInit(Action onAppOpenAd, Action onInter, Action onRewardSuccess, Action onRewardFail,
                RevenueHandler onRevenuePaid, Action onCompleteInitAd) override;
    void OnInitInter(Action onInter, RevenueHandler onRevenuePaid,
                     Action onCompleteInitAd) override;
    bool IsRewardReady() override;
    bool IsInterReady() override;
    void OnShowInter() override;
    void OnShowBanner() override;
    void OnShowMrec() override;
    void OnShowReward() override;
    void OnShowAppOpenAds() override;
    void OnHideBanner() override;
    void OnHideMrec() override;
    bool IsAppOpenAdsReady() override;

    void InitializeAppOpen(Action OnHidden, RevenueHandler OnRevenuePaid);
    void InitializeInterstitialAds(Action onHiddentCallBack, RevenueHandler OnRevenuePaid);
    void InitializeRewardedAds(Action OnSuccess, Action OnFail, RevenueHandler OnRevenuePaid);
    void InitializeBannerAds(RevenueHandler OnRevenuePaid);
    void InitializeMRecAds(RevenueHandler OnRevenuePaid);
    void LoadInterstitial();
    /// Only when none is loaded.
    void LoadRewardedAd();
    void OnBannerAdFailedEvent(const std::string& adUnitId, const Mediation::Error& errorInfo);
    /// Puts the rectangle above the bottom of the safe area, clear of a banner.
    void SetMRec();

private:
    void LoadAppOpen();
    /// Loads again after the back-off; `attempt` is the format's counter.
    void Retry(int& attempt, void (ApplovinAds::*load)());
};

/// The screen as the rectangle placement sees it, in pixels.
struct MRecScreen {
    float dpi = 0;  ///< 0 or less when the screen does not say.
    float serviceDensity = 1;
    float width = 0, height = 0;
    float safeX = 0, safeY = 0, safeWidth = 0, safeHeight = 0;
};

/// Where SetMRec puts the rectangle, in density-independent units.
Vec2 MRecPoint(const MRecScreen& screen);

}  // namespace veil
