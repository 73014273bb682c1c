/*
 * Decides whether an ad may be shown and connects each request with what the caller wants done
 * afterwards. OnInit gives the mediation object callbacks that lead to OnInter, OnAppOpen and the
 * reward pair; each show method stores the caller's continuation first and then starts the ad,
 * whose callback runs it. RootManager's flags switch ads on and off, and a shared time stamp
 * spaces out interstitials. Without an AdConfig there is no mediation object, and the methods that
 * use it must allow for that.
 */
#include "game/ads/AdMgr.h"

#include "game/ads/AdConfig.h"
#include "game/ads/ApplovinAds.h"
#include "game/ads/GoogleAdmobManager.h"
#include "game/ads/RootManager.h"
#include "services/Analytics.h"
#include "services/Service.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace veil {

namespace {

/// Chains a continuation that may be empty with the stamp.
Action Then(Action first, Action second) {
    // Only the first action may be empty; the second is called unchecked.
    return [first = std::move(first), second = std::move(second)] {
        if (first) first();
        second();
    };
}

}  // namespace

void AdMgr::OnCreate() {
    if (!m_Instance) {
        m_Instance = this;
    } else if (m_Instance.Get() != this) {
        // The first instance stays. A later one destroys its own object and returns at once, so it
        // neither survives scene changes nor sets up ads a second time.
        Owner().DestroyNow();
        return;
    }
    Owner().KeepAcrossScenes();
    OnInit();
}

void AdMgr::OnInit() {
    _onRevenuePaid = [this](const AdInfo& info) { ReportRevenue(info); };
    const std::shared_ptr<AdConfig> config = LoadResource<AdConfig>("AdConfig");
    if (!config) {
        Log::Warning("AdConfig is missing, so there are no mediation ads");
        return;
    }
    _timeDelayAds = config->AdTimeDelay;
    _ad = std::make_unique<ApplovinAds>();
    // These callbacks read the stored continuations when they fire, so one registration serves
    // every later show.
    _ad->OnInit([this] { OnAppOpen(); }, [this] { OnInter(); }, [this] { OnRewardSuccess(); },
                [this] { OnRewardFail(); }, _onRevenuePaid, nullptr);
}

void AdMgr::Stamp() { _timeShowAd = static_cast<float>(Time().now); }

void AdMgr::OnInterstitialView(Action onShowAdCompleted) {
    RootManager* root = RootManager::Instance;
    if (!root || !root->isShowAds || !root->isCapInter) return;
    if (!_ad) {
        if (onShowAdCompleted) onShowAdCompleted();
        return;
    }
    // A negative stamp lets the first ad through. With a stamp of 100 and a delay of 60, a request
    // at 160 is still too early and one just after it passes.
    const bool paced =
        _timeShowAd < 0 || static_cast<float>(Time().now) > _timeShowAd + _timeDelayAds;
    if (!paced) {
        // Too early for an ad, so the caller carries on as if one had ended.
        if (onShowAdCompleted) onShowAdCompleted();
        return;
    }
    if (_ad->IsInterReady()) {
        // Stored before the show so that OnInter finds it. The caller's action runs first, then
        // the stamp, so the delay counts from the callback and not from the request.
        _onInter = Then(std::move(onShowAdCompleted), [this] { Stamp(); });
        // ShowAdIfReady shows nothing while `isShowAoA` is false, so this holds back app open ads
        // around the interstitial.
        if (!root->EndInter_AoA) root->isShowAoA = false;
        _ad->OnShowInter();
        return;
    }
    if (!root->EndInter_AoA) root->isShowAoA = false;
    if (GoogleAdmobManager* network = GoogleAdmobManager::Instance()) network->ShowInter_Inapp();
}

void AdMgr::OnRewardView(Action onRewardSuccess, Action onRewardFail) {
    RootManager* root = RootManager::Instance;
    if (!root || !root->isShowAds) {
        // With ads switched off the player gets the reward without watching anything.
        if (onRewardSuccess) onRewardSuccess();
        return;
    }
    if (!IsRewardReady()) {
        if (onRewardFail) onRewardFail();
        return;
    }
    root->isShowAoA = false;
    // Both outcomes are replaced together, so a callback cannot reach an action left from an
    // earlier request.
    _onRewardSuccess = std::move(onRewardSuccess);
    _onRewardFail = std::move(onRewardFail);
    _ad->OnShowReward();
}

void AdMgr::ShowAdIfReady(Action onHiddentAppOpenAds) {
    RootManager* root = RootManager::Instance;
    if (!root || !root->isShowAoA || !root->isShowAds || !_ad) return;
    if (_ad->IsAppOpenAdsReady()) {
        // An app open ad sets the same stamp, so it also delays the next interstitial; a rewarded
        // ad does not.
        _onOpenAd = Then(std::move(onHiddentAppOpenAds), [this] { Stamp(); });
        _ad->OnShowAppOpenAds();
        return;
    }
    if (onHiddentAppOpenAds) onHiddentAppOpenAds();
}

void AdMgr::OnBannerView(bool show) {
    if (!_ad) return;
    show ? _ad->OnShowBanner() : _ad->OnHideBanner();
}

void AdMgr::OnMrec(bool show) {
    if (!_ad) return;
    show ? _ad->OnShowMrec() : _ad->OnHideMrec();
}

// The callback is taken by value, so the coroutine owns it during the wait.
Routine AdMgr::DelayAction(float time, Action callback) {
    co_await WaitSeconds(time);
    if (callback) callback();
}

void AdMgr::InitInter() {
    // Registers the interstitial callbacks again, with the same revenue handler as OnInit.
    if (_ad) _ad->OnInitInter([this] { OnInter(); }, _onRevenuePaid, nullptr);
}

void AdMgr::OnAppOpen() {
    if (_onOpenAd) _onOpenAd();
}

void AdMgr::OnInter() {
    if (_onInter) _onInter();
}

void AdMgr::OnRewardSuccess() {
    if (_onRewardSuccess) _onRewardSuccess();
}

void AdMgr::OnRewardFail() {
    if (_onRewardFail) _onRewardFail();
}

void AdMgr::ReportRevenue(const AdInfo& info) {
    // Attribution goes first, outside the `try`, so a failure in analytics cannot cost it the
    // report.
    OnTrackRevenueAdjust(info);
    try {
        Service<Analytics>().LogEvent("ad_impression", {{"ad_platform", std::string("Applovin")},
                                                        {"ad_source", info.networkName},
                                                        {"ad_unit_name", info.adUnitIdentifier},
                                                        {"ad_format", info.format},
                                                        {"value", info.revenue},
                                                        {"currency", std::string("USD")}});
    } catch (...) {
        // Analytics must never stop an ad; attribution has had the report already.
    }
}

void AdMgr::OnTrackRevenueAdjust(const AdInfo& info) {
    Service<Attribution>().TrackAdRevenue({.source = "applovin_max_sdk",
                                           .revenue = info.revenue,
                                           .currency = "USD",
                                           .placement = info.placement,
                                           .network = info.networkName});
}

}  // namespace veil
