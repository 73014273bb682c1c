#pragma once

#include <functional>

#include "services/Mediation.h"
#include "engine/core/Ref.h"

namespace veil {

/// The mediation ad record handed to the revenue report.
using AdInfo = Mediation::AdInfo;
using RevenueHandler = std::function<void(const AdInfo&)>;

/// What the ad facade needs of a mediation wrapper. The continuations given at set-up are the
/// wrapper's only way back: `onInter` when an interstitial closes, `onAppOpenAd` when an app-open
/// ad closes or fails to show, `onRewardSuccess` on the reward, `onRewardFail` when a rewarded ad
/// fails to show, `onRevenuePaid` for every paid impression of any format.
class IAd {
public:
    virtual ~IAd() = default;

    virtual void OnInit(Action onAppOpenAd, Action onInter, Action onRewardSuccess,
                        Action onRewardFail, RevenueHandler onRevenuePaid,
                        Action onCompleteInitAd) = 0;
    virtual void OnInitInter(Action onInter, RevenueHandler onRevenuePaid,
                             Action onCompleteInitAd) = 0;
    virtual bool IsRewardReady() = 0;
    virtual bool IsInterReady() = 0;
    virtual void OnShowInter() = 0;
    /// Only while ads are switched on.
    virtual void OnShowBanner() = 0;
    /// Only while ads are switched on.
    virtual void OnShowMrec() = 0;
    virtual void OnShowReward() = 0;
    virtual void OnShowAppOpenAds() = 0;
    virtual void OnHideBanner() = 0;
    virtual void OnHideMrec() = 0;
    /// No full-screen ad of the wrapper is on screen and an app-open ad is loaded.
    virtual bool IsAppOpenAdsReady() = 0;
};

}  // namespace veil
