#pragma once

#include <memory>

#include "game/ads/IAd.h"
#include "engine/scene/Component.h"

namespace veil {

/// The one way into the mediation's ads: rewarded ads with a success and a failure continuation,
/// interstitials spaced by time, the app-open ad, the banner and the rectangle, and the report of
/// every paid impression. Made in the start-up scene; it lives for the whole run.
class AdMgr : public Component {
public:
    std::unique_ptr<IAd> _ad;
    /// Game seconds at which the last interstitial or app-open ad closed; -1 for never.
    float _timeShowAd = -1;
    /// Least game seconds between interstitials.
    int _timeDelayAds = 0;
    Action _onInter;
    Action _onOpenAd;
    Action _onRewardSuccess;
    Action _onRewardFail;
    RevenueHandler _onRevenuePaid;

    /// None before the first one is made.
    static AdMgr* Instance() { return m_Instance.Get(); }

    bool IsRewardReady() const { return _ad && _ad->IsRewardReady(); }
    /// Runs `onRewardSuccess` when the ad pays (or at once while ads are off) and `onRewardFail`
    /// when none can be shown; an ad closed before it pays runs neither.
    void OnRewardView(Action onRewardSuccess, Action onRewardFail);
    /// Reached only through RootManager.
    void OnInterstitialView(Action onShowAdCompleted);
    void ShowAdIfReady(Action onHiddentAppOpenAds);
    /// Shows or hides the banner.
    void OnBannerView(bool show);
    /// Shows or hides the rectangle.
    void OnMrec(bool show);
    bool IsAppOpenAdsReady() const { return _ad && _ad->IsAppOpenAdsReady(); }

    /// Waits `time` game seconds, then runs `callback` when there is one.
    Routine DelayAction(float time, Action callback);
    void CallDeLayAction(float time, Action callback) {
        Start(DelayAction(time, std::move(callback)));
    }
    void InitInter();

    void OnAppOpen();
    void OnInter();
    void OnRewardSuccess();
    void OnRewardFail();
    /// The attribution half of the revenue report.
    void OnTrackRevenueAdjust(const AdInfo& info);

protected:
    void OnCreate() override;

private:
    void OnInit();
    /// Both halves of the revenue report.
    void ReportRevenue(const AdInfo& info);
    /// Marks the end of an interstitial or app-open ad for the spacing.
    void Stamp();

    static inline Ref<AdMgr> m_Instance;
};

}  // namespace veil
