/*
 * Reads the remote ad settings once, RemoteDelay after the start, and applies them to the ad code.
 * ShowInterAds_Native puts up a notice and then shows either a native ad or the ordinary
 * interstitial; a shuffled bag chooses between the two native styles. `isCapInter` is the gate
 * shared by these paths: HoldBackInterstitials closes it and opens it again, and no notice or
 * native ad starts while it is closed.
 */
#include "game/ads/RootManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "game/ads/AdMgr.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/NativeTest.h"
#include "services/Analytics.h"
#include "services/Service.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

/// A whole decimal number, with blanks around it and a sign allowed; none for anything else,
/// a number too large included.
std::optional<int> ParseInt(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    // from_chars takes a minus sign but not a plus, so the plus is skipped by hand: " +60 " reads
    // as 60.
    if (begin < end && text[begin] == '+') ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    if (error != std::errc() || stop != text.data() + end || begin == end) return std::nullopt;
    return value;
}

/// A switch counts only when the service holds a value for it.
bool ReadBool(const std::string& key) {
    const Analytics::Value value = Service<Analytics>().GetValue(key);
    return value.source != Analytics::ValueSource::Static && value.Boolean();
}

std::optional<int> ReadInt(const std::string& key) {
    return ParseInt(Service<Analytics>().GetValue(key).text);
}

}  // namespace

void RootManager::OnStart() {
    After(RemoteDelay, [this] { Remote(); });
}

void RootManager::SetNumber(int value) {
    if (Instance) Instance->number = value;
}

void RootManager::ShowInterAds_Native() {
    RootManager* root = Instance;
    if (!root || !root->isShowAds || !root->isCapInter) return;
    SetActive(root->loadingAdsUI, true);
    // The gate was tested before the notice; for a native ad, NativeTest tests it again after the
    // delay.
    root->After(NoticeSeconds, [root] { root->ShowInterNative(); });
}

void RootManager::ShowInterNative() {
    SetActive(loadingAdsUI, false);
    // With the switch off or no native ad ready, control falls through to the ordinary
    // interstitial.
    if (InterNative && NativeTest::Instance().IsNativeReady()) {
        NativeTest& native = NativeTest::Instance();
        // The order matters: a draw is used up only when the new style is switched on.
        if (isNativeNew && GetNextNativeResult()) {
            native.ShowFullNativeNew(AdUnitIds::NativeOverlay);
        } else {
            native.ShowFullNative(AdUnitIds::NativeOverlay);
        }
        return;
    }
    if (AdMgr* ads = AdMgr::Instance()) ads->OnInterstitialView(nullptr);
}

void RootManager::Remote() {
    InterNative = ReadBool("InterNative");
    OnInterPlayGame = ReadBool("OnInterPlayGame");
    InterInApp = ReadBool("InterInApp");
    InterPlayGame = ReadBool("InterPlayGame");
    InterEndGame = ReadBool("InterEndGame");
    OnBanner = ReadBool("OnBanner");
    PoseReward = ReadBool("PoseReward");
    isNativeNew = ReadBool("IsNativeNew");
    LoadingShow = ReadBool("LoadingShow");

    const std::optional<int> percent = ReadInt("PercentClick");
    PercentClick = percent.value_or(0);
    Log::Info("PercentClick {}", PercentClick);

    const std::optional<int> delay = ReadInt("Interdelay");
    Interdelay = delay.value_or(0);
    if (delay) {
        Log::Info("Inter {}", *delay);
    } else {
        Log::Info("InterDefaul {}", 60);
    }
    // Without a readable delay AdMgr gets 60, while Interdelay above is set to 0.
    if (AdMgr* ads = AdMgr::Instance()) ads->_timeDelayAds = delay.value_or(60);

    if (const std::optional<int> start = ReadInt("TimeAdsStart")) {
        TimeAdsStart = *start;
        Log::Info("TimeAdsStart {}", TimeAdsStart);
    } else {
        TimeAdsStart = 60;
    }

    EndInter_AoA = ReadBool("EndInter_AoA");

    if (const std::optional<int> type = ReadInt("TypeAppOpen")) {
        TypeAppOpen = *type;
        Log::Info("{}", TypeAppOpen);
    } else {
        TypeAppOpen = 0;
        Log::Info("TypeAppOpen {}", 0);
    }

    // Comes after PercentClick has been read, because the bag is filled from it. A bag already in
    // use is replaced.
    BuildNativeBag();
}

void RootManager::BuildNativeBag() {
    // Past 0..100 the draws would be all of one kind anyway; limiting the count keeps a huge
    // remote value from sizing the bag.
    const int trues = std::clamp(PercentClick, 0, 100);
    // A PercentClick of 30 gives 30 true and 70 false entries. The shuffle below changes only
    // their order, so a full bag yields exactly 30 new-style results in 100 draws, which
    // independent random draws would not guarantee.
    nativeBag.assign(trues, true);
    nativeBag.resize(100, false);
    for (int i = static_cast<int>(nativeBag.size()) - 1; i >= 1; --i) {
        const int j = Rng().Between(0, i);
        const bool swapped = nativeBag[i];
        nativeBag[i] = nativeBag[j];
        nativeBag[j] = swapped;
    }
    nativeBagIndex = 0;
}

bool RootManager::GetNextNativeResult() {
    // Covers both a draw made before Remote has run, when the bag is still empty, and a bag that
    // is used up.
    if (nativeBag.empty() || nativeBagIndex >= static_cast<int>(nativeBag.size())) BuildNativeBag();
    return nativeBag[nativeBagIndex++];
}

void RootManager::StartNetworkHoldBack(Routine holdBack) {
    _networkHoldBacks.push_back(Start(std::move(holdBack)));
}

// Stopping a routine midway leaves `isCapInter` as it is, so a gate it had closed stays closed
// until other code opens it.
void RootManager::StopNetworkHoldBacks() {
    for (const RoutineId id : _networkHoldBacks) Stop(id);
    _networkHoldBacks.clear();
}

// Counts `t` up by one a second towards a limit asked for anew at each step, so a changed limit
// counts at once, and an empty one opens the gate and ends the routine. From 0 with a limit of 3,
// `t` becomes 1, 2 and 3, and the gate opens on the third step, after two waits.
Routine RootManager::HoldBackInterstitials(float from, std::function<std::optional<int>()> limit) {
    if (!Instance) co_return;
    Instance->isCapInter = false;
    float t = from;
    for (;;) {
        const std::optional<int> until = limit();
        if (!until) {
            Instance->isCapInter = true;
            co_return;
        }
        if (t >= static_cast<float>(*until)) break;
        t += 1;
        if (t >= static_cast<float>(*until)) Instance->isCapInter = true;
        co_await WaitSeconds(1);
        // The manager may have gone during the wait, so it is tested again before the next step
        // writes to it.
        if (!Instance) co_return;
    }
    co_await NextFrame();
}

}  // namespace veil
