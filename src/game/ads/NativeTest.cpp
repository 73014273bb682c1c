/*
 * Carries calls and messages between the game and the native ad plug-in. On the way out, Connect
 * waits for an activity and sets `initialized`; until then, or without the overlay class, Call
 * drops what it is given. On the way in, the receivers pick a handler by method name:
 * NativeCallback changes RootManager's flags and may follow a closed ad with one from
 * GoogleAdmobManager, while NativeReceiverRevenue turns a text into an analytics event and an
 * attribution record.
 */
#include "game/ads/NativeTest.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "game/ads/AdMgr.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/GoogleAdmobManager.h"
#include "game/ads/RootManager.h"
#include "services/Analytics.h"
#include "services/Service.h"
#include "engine/core/Log.h"

namespace veil {

namespace {

// Starts with one empty part, so the result is never empty, and empty parts are kept: "0.5|USD"
// gives "0.5" and "USD", "" gives a single empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

/// A number written with a point, whatever the device's language. "nan" and "inf" are refused:
/// such a revenue would spoil every sum made of the reports.
std::optional<double> ParseInvariant(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so `stop != end` refuses "0,5" and
    // "0.5x" instead of taking the number in front.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

Routine NativeTest::Connect() {
    PluginBridge& bridge = Service<PluginBridge>();
    currentActivity = bridge.CurrentActivity();
    nativeOverlay = bridge.HasClass(OverlayClass);
    while (!currentActivity) {
        co_await NextFrame();
        // Looked up again after each wait, so no reference to the service is relied on from one
        // frame to the next.
        currentActivity = Service<PluginBridge>().CurrentActivity();
    }
    // Has to come before the preload, which Call would otherwise drop.
    initialized = true;
    PreloadNative(AdUnitIds::NativeOverlay);
}

void NativeTest::Call(const char* method, const std::string& adUnit) {
    if (initialized && nativeOverlay) {
        Service<PluginBridge>().CallStatic(OverlayClass, method, currentActivity, adUnit);
    }
}

void NativeTest::PreloadNative(const std::string& adUnit) { Call("Preload", adUnit); }

void NativeTest::ShowSmallNative(const std::string& adUnit) { Call("ShowSmall", adUnit); }

// Needs ads switched on, the interstitial gate open (`isCapInter` true) and a finished Connect.
// The overlay class is not tested here, because Call does that.
bool NativeTest::MayShowFull() const {
    const RootManager* root = RootManager::Instance;
    return root && root->isShowAds && root->isCapInter && initialized;
}

void NativeTest::ShowFullNative(const std::string& adUnit) {
    if (MayShowFull()) Call("ShowFull", adUnit);
}

void NativeTest::ShowFullNativeNew(const std::string& adUnit) {
    if (MayShowFull()) Call("ShowFullNew", adUnit);
}

bool NativeTest::IsNativeReady() {
    return initialized && nativeOverlay &&
           Service<PluginBridge>().CallStaticBool(OverlayClass, "IsReady");
}

void NativeCallback::OnPluginMessage(const std::string& method, const std::string& argument) {
    if (method == "OnNativeShow") OnNativeShow(argument);
    if (method == "OnNativeClosed") OnNativeClosed(argument);
}

void NativeCallback::OnNativeShow(const std::string&) {
    Log::Info("Native Ad Closed (from Java)");
    // Stays off while the native ad is up; OnNativeClosed turns it on again.
    if (RootManager* root = RootManager::Instance) root->isShowAoA = false;
    if (AdMgr* ads = AdMgr::Instance()) ads->OnMrec(false);
}

void NativeCallback::OnNativeClosed(const std::string&) {
    Log::Info("Native Ad Closed (from Java)");
    RootManager* root = RootManager::Instance;
    if (!root) return;
    GoogleAdmobManager* network = GoogleAdmobManager::Instance();
    // TypeAppOpen picks the follow-up: 0 asks for the app-open ad, 1 for the interstitial that
    // `number` selects, if its remote switch is on. With TypeAppOpen 1, `number` 2 and
    // InterEndGame on, ShowInter_EndGame is called. Other values ask for nothing.
    if (network && root->TypeAppOpen == 0) {
        network->ShowAppOpenAd();
    } else if (network && root->TypeAppOpen == 1) {
        if (root->number == 0 && root->InterPlayGame) {
            network->ShowInter_PlayGame();
        } else if (root->number == 1 && root->InterInApp) {
            network->ShowInter_Inapp();
        } else if (root->number == 2 && root->InterEndGame) {
            network->ShowInter_EndGame();
        }
    }
    root->isShowAoA = true;
}

void NativeReceiverRevenue::OnPluginMessage(const std::string& method,
                                            const std::string& argument) {
    if (method == "OnNativeRevenue") OnNativeRevenue(argument);
}

void NativeReceiverRevenue::OnNativeRevenue(const std::string& data) {
    Log::Info("RAW REVENUE: {}", data);
    // "0.0025|USD" is reported as 0.0025 in USD; parts after the second are ignored.
    const std::vector<std::string> parts = Split(data, '|');
    if (parts.size() < 2) {
        Log::Warning("Native revenue data invalid: {}", data);
        return;
    }
    const std::optional<double> revenue = ParseInvariant(parts[0]);
    if (!revenue) {
        Log::Warning("Failed to parse revenue: {}", parts[0]);
        return;
    }
    const std::string& currency = parts[1];
    Log::Info("NATIVE REVENUE: {} {}", *revenue, currency);
    Service<Analytics>().LogEvent("ad_impression",
                                  {{"value", *revenue},
                                   {"currency", currency},
                                   {"ad_source", std::string("admob_native_overlay")},
                                   {"ad_platform", std::string("admob")}});
    Service<Attribution>().TrackAdRevenue(
        {.source = "admob_sdk", .revenue = *revenue, .currency = currency});
}

}  // namespace veil
