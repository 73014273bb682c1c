/*
 * Runs the second network's ads: four interstitial slots, told apart by a suffix, and one app-open
 * ad. The methods for each placement are thin wrappers around Load, Destroy, Register and Show. A
 * loaded ad is stored and given its handlers, and a close or a failed display replaces it with a
 * fresh load. The network's callbacks pass through OnMainThread, RootManager's flags decide
 * whether a show goes ahead, and the paid events of both kinds end in OnPaidEventBanner.
 */
#include "game/ads/GoogleAdmobManager.h"

#include "game/ads/AdMgr.h"
#include "game/ads/HandleFireBase.h"
#include "game/ads/RootManager.h"
#include "services/Analytics.h"
#include "services/Service.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

AdNetwork& Network() { return Service<AdNetwork>(); }

/// Wraps a handler that the network calls on its own thread: the work is posted to the main
/// thread and done there only while `owner` lives.
template <class Work>
auto OnMainThread(const GoogleAdmobManager* owner, Work work) {
    // The arguments are copied into the posted work, since the network's own objects may be gone
    // when it runs. The owner is tested inside that work, which also covers an owner destroyed
    // while the post was waiting.
    return [owner = Ref<const GoogleAdmobManager>(owner), work](auto... args) {
        World::Current().Post([owner, work, args...] {
            if (owner) work(args...);
        });
    };
}

// Without a HandleFireBase instance the event is dropped.
void SendEvent(const std::string& name) {
    if (HandleFireBase* analytics = HandleFireBase::Instance) analytics->LogEventWithString(name);
}

/// The facade's least time between interstitials; without the facade there is none to wait for.
std::optional<int> Spacing() {
    if (const AdMgr* ads = AdMgr::Instance()) return ads->_timeDelayAds;
    return std::nullopt;
}

}  // namespace

void GoogleAdmobManager::OnStart() {
    Network().Initialize(OnMainThread(this, [this](const AdNetwork::InitializationStatus& status) {
        for (const auto& [name, state] : status.adapters) {
            // An adapter that is not ready is only logged; the app-open load below goes ahead
            // either way.
            if (state == AdNetwork::AdapterState::NotReady) {
                Log::Info("Adapter: {} is not ready.", name);
            } else {
                Log::Info("Adapter: {} is initialized.", name);
            }
        }
        LoadAppOpenAd();
    }));
    // The interstitials are requested without waiting for the initialization callback; only the
    // app-open load waits for it.
    LoadAd();
    LoadAd_Inapp();
    LoadAd_PlayGame();
    LoadAd_EndGame();
}

// Finds a slot again from the suffix that the callbacks carry. Any other suffix falls back to the
// default slot, so a new slot needs its own line here or its loaded ad would land in the default
// one.
GoogleAdmobManager::Slot GoogleAdmobManager::SlotWithSuffix(const std::string& suffix) {
    if (suffix == "_Inapp") return Inapp();
    if (suffix == "_PlayGame") return PlayGame();
    if (suffix == "_EndGame") return EndGame();
    return Default();
}

void GoogleAdmobManager::LoadAd() { Load(Default()); }
void GoogleAdmobManager::LoadAd_Inapp() { Load(Inapp()); }
void GoogleAdmobManager::LoadAd_PlayGame() { Load(PlayGame()); }
void GoogleAdmobManager::LoadAd_EndGame() { Load(EndGame()); }

void GoogleAdmobManager::DestroyAd() { Destroy(Default()); }
void GoogleAdmobManager::DestroyAd_Inapp() { Destroy(Inapp()); }
void GoogleAdmobManager::DestroyAd_PlayGame() { Destroy(PlayGame()); }
void GoogleAdmobManager::DestroyAd_EndGame() { Destroy(EndGame()); }

void GoogleAdmobManager::ShowInter() { Show(Default()); }
void GoogleAdmobManager::ShowInter_Inapp() { Show(Inapp()); }
void GoogleAdmobManager::ShowInter_PlayGame() { Show(PlayGame()); }
void GoogleAdmobManager::ShowInter_EndGame() { Show(EndGame()); }

// These suffixes must match the ones in SlotWithSuffix, because the close and failure handlers
// reload by suffix. They also end the event names: "_Inapp" gives
// "Interstitial_Admob_Close_Inapp".
void GoogleAdmobManager::RegisterEventHandlers(const Ad& ad) { Register(ad, ""); }
void GoogleAdmobManager::RegisterEventHandlers_Inapp(const Ad& ad) { Register(ad, "_Inapp"); }
void GoogleAdmobManager::RegisterEventHandlers_PlayGame(const Ad& ad) { Register(ad, "_PlayGame"); }
void GoogleAdmobManager::RegisterEventHandlers_EndGame(const Ad& ad) { Register(ad, "_EndGame"); }

void GoogleAdmobManager::Destroy(Slot slot) {
    if (!slot.ad) return;
    Log::Info("Destroying interstitial ad.");
    slot.ad->Destroy();
    slot.ad = nullptr;
}

void GoogleAdmobManager::Load(Slot slot) {
    // Empties the slot before the request, so until the new ad arrives, or if its load fails, Show
    // finds nothing to show and just logs.
    Destroy(slot);
    Log::Info("Loading interstitial ad.");
    // The callback runs after this call may have returned, so it keeps its own copy of the suffix
    // and looks the slot up again.
    const std::string suffix = slot.suffix;
    Network().LoadInterstitial(
        slot.adUnitId, {},
        OnMainThread(this, [this, suffix](const Ad& ad,
                                          const std::optional<AdNetwork::AdError>& error) {
            if (error) {
                Log::Error("Interstitial ad failed to load an ad with error : {}", error->message);
                return;
            }
            if (!ad) {
                Log::Error(
                    "Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            Log::Info("Interstitial ad loaded with response : {}", ad->ResponseInfo().value_or(""));
            SlotWithSuffix(suffix).ad = ad;
            // Done in the same main-thread step as the store above, so no other main-thread work
            // can show the ad before its handlers are on.
            Register(ad, suffix);
        }));
}

void GoogleAdmobManager::Register(const Ad& ad, const std::string& suffix) {
    ad->onPaid.Add(OnMainThread(this, [this](const AdNetwork::AdValue& value) {
        OnPaidEventBanner(nullptr, "Inter_Admob", value);
    }));
    ad->onImpressionRecorded.Add(OnMainThread(this, [suffix] {
        Log::Info("Interstitial ad recorded an impression.");
        SendEvent("Interstitial_Admob_Impression" + suffix);
    }));
    ad->onClicked.Add(OnMainThread(this, [suffix] {
        Log::Info("Interstitial ad was clicked.");
        SendEvent("Interstitial_Admob_Click" + suffix);
    }));
    ad->onOpened.Add(
        OnMainThread(this, [] { Log::Info("Interstitial ad full screen content opened."); }));
    ad->onClosed.Add(OnMainThread(this, [this, suffix] {
        // Stamps the facade's clock at the close, so the spacing counts from the end of this
        // network's ads too.
        if (AdMgr* ads = AdMgr::Instance()) ads->_timeShowAd = static_cast<float>(Time().now);
        // Load destroys the closed ad. That happens in posted work, not inside the ad's own
        // callback on the network's thread.
        Load(SlotWithSuffix(suffix));
        CappingInter();
        Log::Info("Interstitial ad full screen content closed.");
        SendEvent("Interstitial_Admob_Close" + suffix);
    }));
    // Only loads again: an ad that never opened neither stamps the time nor starts a hold-back.
    ad->onFailed.Add(OnMainThread(this, [this, suffix](const AdNetwork::AdError& error) {
        Load(SlotWithSuffix(suffix));
        Log::Error("Interstitial ad failed to open full screen content with error : {}",
                   error.message);
    }));
}

void GoogleAdmobManager::Show(Slot slot) {
    const RootManager* root = RootManager::Instance;
    // isCapInter is a permit, despite its name: it must be true for the ad to show, and without a
    // RootManager nothing shows.
    if (!root || !root->isCapInter) return;
    if (!slot.ad || !slot.ad->CanShowAd()) {
        Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    Log::Info("Showing interstitial ad.");
    slot.ad->Show();
}

// Shows an interstitial under the app-open permit, so it asks isShowAoA and not isCapInter.
void GoogleAdmobManager::ShowInter_AOA() {
    RootManager* root = RootManager::Instance;
    if (!root || !root->isShowAoA) return;
    if (!_interstitialAd || !_interstitialAd->CanShowAd()) {
        Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    // Lowered only after the readiness check, so a request that finds no ad does not use up the
    // permit.
    root->isShowAoA = false;
    Log::Info("Showing interstitial ad.");
    _interstitialAd->Show();
}

void GoogleAdmobManager::LoadAppOpenAd() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd = nullptr;
    }
    Log::Info("Loading the app open ad.");
    Network().LoadAppOpen(
        _adUnitIdAOA, {},
        OnMainThread(this, [this](const Ad& ad, const std::optional<AdNetwork::AdError>& error) {
            // Either sign of failure ends the load. A null ad may come without an error, hence the
            // empty fallback text.
            if (!ad || error) {
                Log::Error("app open ad failed to load an ad with error : {}",
                           error ? error->message : "");
                return;
            }
            Log::Info("App open ad loaded with response : {}", ad->ResponseInfo().value_or(""));
            appOpenAd = ad;
            RegisterAppOpenEventHandlers(ad);
        }));
}

void GoogleAdmobManager::RegisterAppOpenEventHandlers(const Ad& ad) {
    ad->onPaid.Add(OnMainThread(this, [this](const AdNetwork::AdValue& value) {
        OnPaidEventBanner(nullptr, "AOA_Admob", value);
    }));
    ad->onImpressionRecorded.Add(
        OnMainThread(this, [] { Log::Info("App open ad recorded an impression."); }));
    ad->onClicked.Add(OnMainThread(this, [] { Log::Info("App open ad was clicked."); }));
    ad->onOpened.Add(
        OnMainThread(this, [] { Log::Info("App open ad full screen content opened."); }));
    ad->onClosed.Add(OnMainThread(this, [this] {
        // Gives back the permit that ShowAppOpenAd took before the show.
        if (RootManager* root = RootManager::Instance) root->isShowAoA = true;
        Log::Info("App open ad full screen content closed.");
        LoadAppOpenAd();
    }));
    ad->onFailed.Add(OnMainThread(this, [this](const AdNetwork::AdError& error) {
        LoadAppOpenAd();
        Log::Error("App open ad failed to open full screen content with error : {}", error.message);
    }));
}

void GoogleAdmobManager::ShowAppOpenAd() {
    Log::Info("ccc");
    RootManager* root = RootManager::Instance;
    if (!root || !root->isShowAds || !root->isShowAoA) return;
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        Log::Error("App open ad is not ready yet.");
        return;
    }
    Log::Info("Showing app open ad.");
    // Lowered before Show, so another request made while the ad is up stops at the check above.
    root->isShowAoA = false;
    // A std::exception from Show ends here with a log line and a fresh load, so callers need not
    // catch it.
    try {
        appOpenAd->Show();
    } catch (const std::exception& failure) {
        Log::Error("AppOpenAd show failed: {}", failure.what());
        LoadAppOpenAd();
    }
}

// Turns millionths of a currency unit into units and sends the same value to analytics and
// attribution, so the two agree: 12500 becomes about 0.0125. A float holds every whole number only
// up to 16777216, so larger amounts may be rounded before the division.
void GoogleAdmobManager::OnPaidEventBanner(
    const void*, const std::string& name, const std::optional<AdNetwork::AdValue>& impressionData) {
    // Without data neither report is sent.
    if (!impressionData) {
        Log::Error("Banner ad: impression data is null!");
        return;
    }
    // Single precision on purpose: the reports have always carried this rounding.
    const double value =
        static_cast<double>(static_cast<float>(impressionData->valueMicros) / 1000000.0f);
    // The caller's name, here "Inter_Admob" or "AOA_Admob", fills both the unit and the format
    // field.
    Service<Analytics>().LogEvent("ad_impression", {{"ad_platform", std::string("Admob")},
                                                    {"ad_source", std::string("Admob")},
                                                    {"ad_unit_name", name},
                                                    {"ad_format", name},
                                                    {"value", value},
                                                    {"currency", impressionData->currencyCode}});
    Service<Attribution>().TrackAdRevenue(
        {.source = "admob_sdk", .revenue = value, .currency = impressionData->currencyCode});
}

// Called after an interstitial closes. RootManager starts the routine, since it lives for the
// whole run while this manager is made for each scene.
void GoogleAdmobManager::CappingInter() {
    if (RootManager* root = RootManager::Instance) root->StartNetworkHoldBack(TimerCapInter(1));
}

// Spacing is passed as a function and not as a number, so the hold-back gets the facade's setting
// at the time it asks.
Routine GoogleAdmobManager::TimerCapInter(int vaTimer) {
    return RootManager::HoldBackInterstitials(static_cast<float>(vaTimer), Spacing);
}

}  // namespace veil
