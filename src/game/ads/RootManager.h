#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/common/Singleton.h"

namespace veil {

/// The ad policy of the whole run: the gates that the scene sets, the remote switches read once
/// four seconds after start, the current placement, and the one way in for interstitials, which
/// picks between the native overlay and the mediation's paced interstitial.
class RootManager : public Singleton<RootManager> {
public:
    /// Master switch of every ad show; while off, rewards come without an ad.
    bool isShowAds = false;
    /// Interstitials may be asked for now; the hold-back timers close and open it.
    bool isCapInter = false;
    /// An app-open ad may show now.
    bool isShowAoA = false;
    bool isNativeNew = false;
    bool isInterNet = false;
    /// Shown for the short wait before an interstitial.
    Ref<Object> loadingAdsUI;
    /// 0 home, 1 match, 2 result pop-up.
    int number = 0;
    int Interdelay = 0;
    /// Seconds that the first session holds interstitials back.
    int TimeAdsStart = 0;
    /// Which app-open road the start-up takes: 0, 1 or 2.
    int TypeAppOpen = 0;
    /// How many draws of each hundred pick the new native style.
    int PercentClick = 0;
    std::vector<bool> nativeBag;
    int nativeBagIndex = 0;
    bool EndInter_AoA = false;
    bool OnBanner = false;
    bool InterNative = false;
    bool PoseReward = false;
    bool LoadingShow = false;
    bool InterInApp = false;
    bool InterPlayGame = false;
    bool InterEndGame = false;
    bool OnInterPlayGame = false;

    /// Game seconds from the first start to the reading of the switches.
    static constexpr float RemoteDelay = 4.0f;
    /// Game seconds that the notice stays up before an interstitial.
    static constexpr float NoticeSeconds = 0.6f;

    static void SetNumber(int value);
    /// Every interstitial point of the game calls this.
    static void ShowInterAds_Native();
    void ShowInterNative();
    void Remote();
    void BuildNativeBag();
    bool GetNextNativeResult();

    /// Closes the interstitial gate, then counts from `from` one up at once and once a second of
    /// game time, and opens the gate when the count reaches `limit()`, which is read afresh at
    /// every count since the remote values may arrive meanwhile. A limit of `from` or less leaves
    /// the gate closed; no limit at all opens it at once. The hold-back writes only this policy,
    /// and ends with it.
    static Routine HoldBackInterstitials(float from, std::function<std::optional<int>()> limit);
    /// Runs a hold-back of the second network here, where it outlives the scene that began it:
    /// the start-up interstitial closes just before its scene goes.
    void StartNetworkHoldBack(Routine holdBack);
    /// Ends the second network's hold-backs, for the first start's own, which takes over.
    void StopNetworkHoldBacks();

protected:
    /// The kept copy lives for the whole run.
    void Init() override { Owner().KeepAcrossScenes(); }
    void OnStart() override;

private:
    std::vector<RoutineId> _networkHoldBacks;
};

}  // namespace veil
