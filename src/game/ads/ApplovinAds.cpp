/*
 * Drives five ad formats of the mediation service. OnInit takes the unit ids, hangs the setup on
 * the service's initialized event and only then starts the service; app-open is set up at once,
 * the other four after a delay run by the facade. The three full-screen formats keep themselves
 * stocked: a failed load goes through Retry, and a close or a failed display loads again. The show
 * calls set isShowingAds, those close and failure handlers clear it, and IsAppOpenAdsReady depends
 * on it.
 */
#include "game/ads/ApplovinAds.h"

#include <algorithm>
#include <cmath>

#include "game/ads/AdConfig.h"
#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"
#include "services/Analytics.h"
#include "services/DeviceStatus.h"
#include "services/Service.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace veil {

namespace {

using Format = Mediation::Format;

Mediation& Ads() { return Service<Mediation>(); }

void Report(const char* name) { Service<Analytics>().LogEvent(name); }

// Called when a full-screen ad closes, to let the policy show app-open ads again; without a
// RootManager it does nothing.
void AllowAppOpen() {
    if (RootManager* root = RootManager::Instance) root->isShowAoA = true;
}

// A missing policy object counts as ads off, so the banner and the rectangle are then not shown.
bool AdsOn() {
    const RootManager* root = RootManager::Instance;
    return root && root->isShowAds;
}

}  // namespace

// Attempt 3 waits 2^3 = 8; attempts 6 and 9 both wait 2^6 = 64, because the exponent stops at 6.
double ApplovinAds::RetryDelay(int attempt) { return std::pow(2.0, std::min(6, attempt)); }

void ApplovinAds::OnInit(Action onAppOpenAd, Action onInter, Action onRewardSuccess,
                         Action onRewardFail, RevenueHandler onRevenuePaid,
                         Action onCompleteInitAd) {
    // Without the resource the ids keep what they held. The six arguments are all strings, so the
    // compiler would not notice a swapped pair.
    if (const auto config = LoadResource<AdConfig>("AdConfig")) {
        config->OnChangeAdsConfig(BannerAdUnitId, InterstitialAdUnitId, RewardedAdUnitId,
                                  AppOpenAdUnitId, MrecAdUnitId, MaxSdkKey);
    }
    // Added before Initialize below, so the event cannot be missed however early it fires. The
    // continuations are captured by value because the parameters are gone by the time it runs.
    Ads().onInitialized.Add(Guard(this, [=, this] {
        InitializeAppOpen(onAppOpenAd, onRevenuePaid);
        AdMgr* facade = AdMgr::Instance();
        // The facade runs the delay, so without one only app-open is set up.
        if (!facade) return;
        facade->CallDeLayAction(3, Guard(this, [=, this] {
                                    InitializeInterstitialAds(onInter, onRevenuePaid);
                                    InitializeBannerAds(onRevenuePaid);
                                    InitializeMRecAds(onRevenuePaid);
                                    InitializeRewardedAds(onRewardSuccess, onRewardFail,
                                                          onRevenuePaid);
                                }));
    }));
    Ads().SetSdkKey(MaxSdkKey);
    Ads().Initialize();
    // Runs as soon as Initialize returns and does not wait for the initialized event, so it is no
    // sign that an ad is loaded.
    if (onCompleteInitAd) onCompleteInitAd();
}

// Sets up the interstitial format alone. It neither reads the config nor starts the service, so
// the unit id must be in place beforehand.
void ApplovinAds::OnInitInter(Action onInter, RevenueHandler onRevenuePaid,
                              Action onCompleteInitAd) {
    InitializeInterstitialAds(std::move(onInter), std::move(onRevenuePaid));
    if (onCompleteInitAd) onCompleteInitAd();
}

bool ApplovinAds::IsRewardReady() { return Ads().IsReady(Format::Rewarded, RewardedAdUnitId); }

bool ApplovinAds::IsInterReady() {
    return Ads().IsReady(Format::Interstitial, InterstitialAdUnitId);
}

void ApplovinAds::OnShowInter() {
    // Raised before Show, so a display failure reported from inside Show can still clear it; in
    // the other order the flag would stay true with no ad on screen. The other full-screen shows
    // keep the same order.
    isShowingAds = true;
    Ads().Show(Format::Interstitial, InterstitialAdUnitId);
}

void ApplovinAds::OnShowBanner() {
    if (AdsOn()) Ads().ShowBanner(BannerAdUnitId);
}

void ApplovinAds::OnShowMrec() {
    if (AdsOn()) Ads().ShowMRec(MrecAdUnitId);
}

void ApplovinAds::OnShowReward() {
    isShowingAds = true;
    Ads().Show(Format::Rewarded, RewardedAdUnitId);
}

void ApplovinAds::OnShowAppOpenAds() {
    isShowingAds = true;
    Ads().Show(Format::AppOpen, AppOpenAdUnitId);
}

// Hiding does not ask AdsOn, so a banner that is already up can still be taken down after ads are
// switched off.
void ApplovinAds::OnHideBanner() { Ads().HideBanner(BannerAdUnitId); }

void ApplovinAds::OnHideMrec() { Ads().HideMRec(MrecAdUnitId); }

// A loaded ad counts as not ready while a full-screen ad of this wrapper is up, which keeps one
// from opening over another.
bool ApplovinAds::IsAppOpenAdsReady() {
    return !isShowingAds && Ads().IsReady(Format::AppOpen, AppOpenAdUnitId);
}

// The counter comes by reference and is raised before the delay is worked out, so the first
// failure in a row waits 2 game seconds and the second 4. The format's loaded handler sets it back
// to 0, and the member pointer lets one routine serve all three full-screen formats.
void ApplovinAds::Retry(int& attempt, void (ApplovinAds::*load)()) {
    ++attempt;
    // With no facade to wait on, the format is not loaded again.
    if (AdMgr* facade = AdMgr::Instance()) {
        facade->CallDeLayAction(static_cast<float>(RetryDelay(attempt)),
                                Guard(this, [this, load] { (this->*load)(); }));
    }
}

void ApplovinAds::LoadAppOpen() { Ads().Load(Format::AppOpen, AppOpenAdUnitId); }

void ApplovinAds::LoadInterstitial() { Ads().Load(Format::Interstitial, InterstitialAdUnitId); }

void ApplovinAds::LoadRewardedAd() {
    if (!IsRewardReady()) Ads().Load(Format::Rewarded, RewardedAdUnitId);
}

// The handlers go on before the load at the end, so the result of that first load reaches them.
// The other formats also register before they load or create.
void ApplovinAds::InitializeAppOpen(Action OnHidden, RevenueHandler OnRevenuePaid) {
    Mediation::FormatEvents& events = Ads().Events(Format::AppOpen);
    events.loaded.Add(Guard(this, [this](const std::string&, const AdInfo&) {
        appopenRetryAttempt = 0;
        Report("AOA_ads_Show");
    }));
    events.loadFailed.Add(Guard(this, [this](const std::string&, const Mediation::Error&) {
        Retry(appopenRetryAttempt, &ApplovinAds::LoadAppOpen);
    }));
    events.hidden.Add(Guard(this, [this, OnHidden](const std::string&, const AdInfo&) {
        Report("AOA_ads_Complete");
        isShowingAds = false;
        // Comes before OnHidden, so the continuation already finds app-open ads allowed and its
        // own change to the flag would stand.
        AllowAppOpen();
        if (OnHidden) OnHidden();
        LoadAppOpen();
    }));
    events.displayFailed.Add(
        Guard(this, [this, OnHidden](const std::string&, const Mediation::Error&, const AdInfo&) {
            isShowingAds = false;
            // A failed display runs the same continuation as a close, so whoever waits for the
            // app-open ad to end can go on.
            if (OnHidden) OnHidden();
            LoadAppOpen();
        }));
    events.revenuePaid.Add(Guard(this, [OnRevenuePaid](const std::string&, const AdInfo& info) {
        if (OnRevenuePaid) OnRevenuePaid(info);
    }));
    LoadAppOpen();
}

void ApplovinAds::InitializeInterstitialAds(Action onHiddentCallBack,
                                            RevenueHandler OnRevenuePaid) {
    Mediation::FormatEvents& events = Ads().Events(Format::Interstitial);
    events.loaded.Add(Guard(this, [this](const std::string&, const AdInfo&) {
        interstitialRetryAttempt = 0;
        Report("Inter_ads_Show");
    }));
    events.loadFailed.Add(Guard(this, [this](const std::string&, const Mediation::Error&) {
        Retry(interstitialRetryAttempt, &ApplovinAds::LoadInterstitial);
    }));
    events.displayFailed.Add(
        Guard(this, [this](const std::string&, const Mediation::Error&, const AdInfo&) {
            isShowingAds = false;
            LoadInterstitial();
        }));
    events.hidden.Add(Guard(this, [this, onHiddentCallBack](const std::string&, const AdInfo&) {
        isShowingAds = false;
        // The continuation runs before AllowAppOpen here, so isShowAoA ends up true even if the
        // continuation lowered it.
        if (onHiddentCallBack) onHiddentCallBack();
        LoadInterstitial();
        AllowAppOpen();
        Report("Inter_ads_Complete");
    }));
    events.revenuePaid.Add(Guard(this, [OnRevenuePaid](const std::string&, const AdInfo& info) {
        if (OnRevenuePaid) OnRevenuePaid(info);
    }));
    LoadInterstitial();
}

void ApplovinAds::InitializeRewardedAds(Action OnSuccess, Action OnFail,
                                        RevenueHandler OnRevenuePaid) {
    Mediation::FormatEvents& events = Ads().Events(Format::Rewarded);
    events.loaded.Add(Guard(this, [this](const std::string&, const AdInfo&) {
        rewardedRetryAttempt = 0;
        Report("Reward_Ads_Request");
    }));
    events.loadFailed.Add(Guard(this, [this](const std::string&, const Mediation::Error&) {
        Retry(rewardedRetryAttempt, &ApplovinAds::LoadRewardedAd);
    }));
    events.displayFailed.Add(
        Guard(this, [this, OnFail](const std::string&, const Mediation::Error&, const AdInfo&) {
            isShowingAds = false;
            if (OnFail) OnFail();
            LoadRewardedAd();
        }));
    events.hidden.Add(Guard(this, [this](const std::string&, const AdInfo&) {
        isShowingAds = false;
        LoadRewardedAd();
        AllowAppOpen();
        Report("Reward_Ads_complete");
    }));
    // Success hangs on this event alone. The hidden handler only clears the flag, loads the next
    // ad and reports, so closing early pays nothing.
    events.rewardReceived.Add(
        Guard(this, [OnSuccess](const std::string&, const Mediation::Reward&, const AdInfo&) {
            if (OnSuccess) OnSuccess();
        }));
    events.revenuePaid.Add(Guard(this, [OnRevenuePaid](const std::string&, const AdInfo& info) {
        if (OnRevenuePaid) OnRevenuePaid(info);
    }));
    LoadRewardedAd();
}

void ApplovinAds::InitializeBannerAds(RevenueHandler OnRevenuePaid) {
    Mediation::FormatEvents& events = Ads().Events(Format::Banner);
    events.clicked.Add(
        Guard(this, [](const std::string&, const AdInfo&) { Report("Banner_Ads_Click"); }));
    // A failed banner load is logged and does not go through Retry, which serves the full-screen
    // formats.
    events.loadFailed.Add(Guard(this, [this](const std::string& id, const Mediation::Error& error) {
        OnBannerAdFailedEvent(id, error);
    }));
    events.revenuePaid.Add(Guard(this, [OnRevenuePaid](const std::string&, const AdInfo& info) {
        if (OnRevenuePaid) OnRevenuePaid(info);
    }));
    // Creates and styles the banner, with alpha 0 for a transparent background; showing it is left
    // to OnShowBanner.
    Ads().CreateBanner(BannerAdUnitId, Mediation::Position::BottomCenter);
    Ads().SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "true");
    Ads().SetBannerBackgroundColor(BannerAdUnitId, Color{0, 0, 0, 0});
}

void ApplovinAds::InitializeMRecAds(RevenueHandler OnRevenuePaid) {
    Mediation::FormatEvents& events = Ads().Events(Format::MRec);
    events.loaded.Add(
        Guard(this, [](const std::string&, const AdInfo&) { Report("Mrec_Ads_Request"); }));
    events.clicked.Add(
        Guard(this, [](const std::string&, const AdInfo&) { Report("Mrec_Ads_Click"); }));
    events.revenuePaid.Add(Guard(this, [OnRevenuePaid](const std::string&, const AdInfo& info) {
        if (OnRevenuePaid) OnRevenuePaid(info);
    }));
    Ads().CreateMRec(MrecAdUnitId, Mediation::Position::TopLeft);
}

void ApplovinAds::OnBannerAdFailedEvent(const std::string&, const Mediation::Error& errorInfo) {
    Log::Info("Banner ad failed to load with error code: {}", Mediation::Name(errorInfo.code));
}

// Works in pixels and divides by the density d at the end. With 320 dpi, a 1080 x 1920 screen and
// a safe area that fills it, d = 2, x = (1080 - 600) / 2 = 240 and y = 1920 - 110 - 500 - 60 =
// 1250, which gives the point {120, 625}.
Vec2 MRecPoint(const MRecScreen& screen) {
    const float d = screen.dpi > 0 ? screen.dpi / 160 : screen.serviceDensity;
    const float W = screen.width, H = screen.height;
    float x = (W - 300 * d) * 0.5f;
    // Moves the centred left edge into the safe area: with safeX = 300 the 240 of the example
    // becomes 300.
    if (x < screen.safeX) {
        x = screen.safeX;
    } else {
        x = std::min(x, screen.safeX + screen.safeWidth - 300 * d);
    }
    // m is the height kept free at the bottom: 85 units on screens narrower than half their
    // height, such as 1080 x 2400, and 55 on others. The extra gap of 30 units drops to 24 when
    // the screen is no more than 2.5 times as high as m.
    const float m = W / H < 0.5f ? d * 85 : d * 55;
    const float f = H / m > 2.5f ? 1.0f : 0.8f;
    float y = H - m - 250 * d - 30 * d * f;
    if (y < screen.safeY) {
        y = screen.safeY;
    } else {
        y = std::min(y, screen.safeY + screen.safeHeight - 250 * d);
    }
    return {x / d, y / d};
}

// Only gathers the inputs; the sums are in MRecPoint, which calls no service and so can be checked
// with plain numbers.
void ApplovinAds::SetMRec() {
    const DeviceStatus& device = Service<DeviceStatus>();
    const Vec2 size = ScreenSize();
    const Rect safe = device.SafeArea();
    const Vec2 point = MRecPoint({.dpi = device.ScreenDpi(),
                                  .serviceDensity = Ads().ScreenDensity(),
                                  .width = size.x,
                                  .height = size.y,
                                  .safeX = safe.min.x,
                                  .safeY = safe.min.y,
                                  .safeWidth = safe.Width(),
                                  .safeHeight = safe.Height()});
    Ads().CreateMRec(MrecAdUnitId, point.x, point.y);
}

}  // namespace veil
