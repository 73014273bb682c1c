#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/ads/AdUnitIds.h"
#include "services/AdNetwork.h"
#include "engine/scene/Component.h"

namespace veil {

/// The second ad network: one app-open ad and four interstitials, one per placement, loaded at
/// start and again after each close or failure to open. After every interstitial it holds
/// further interstitials back for the ad spacing. The network answers on a thread of its own;
/// every answer is carried out on the main thread, and dropped once this component is gone.
class GoogleAdmobManager : public Component {
public:
    using Ad = std::shared_ptr<AdNetwork::FullScreenAd>;

    const std::string _adUnitId = AdUnitIds::Interstitial;
    Ad _interstitialAd;
    const std::string _adUnitId_Inapp = AdUnitIds::InterstitialInapp;
    Ad _interstitialAd_Inapp;
    const std::string _adUnitId_PlayGame = AdUnitIds::InterstitialPlayGame;
    Ad _interstitialAd_PlayGame;
    const std::string _adUnitId_EndGame = AdUnitIds::InterstitialEndGame;
    Ad _interstitialAd_EndGame;
    std::string _adUnitIdAOA = AdUnitIds::AppOpen;
    Ad appOpenAd;

    /// The latest one made.
    static GoogleAdmobManager* Instance() { return _instance.Get(); }

    void ShowAppOpenAd();
    void ShowInter_AOA();
    void ShowInter();
    void ShowInter_Inapp();
    void ShowInter_PlayGame();
    void ShowInter_EndGame();

    void LoadAd();
    void LoadAd_Inapp();
    void LoadAd_PlayGame();
    void LoadAd_EndGame();
    void LoadAppOpenAd();

    void DestroyAd();
    void DestroyAd_Inapp();
    void DestroyAd_PlayGame();
    void DestroyAd_EndGame();

    /// Reports one paid impression to analytics and attribution.
    void OnPaidEventBanner(const void* sender, const std::string& name,
                           const std::optional<AdNetwork::AdValue>& impressionData);
    /// Closes the interstitial gate and opens it again once `vaTimer`, counting a second a
    /// second, reaches the ad spacing.
    static Routine TimerCapInter(int vaTimer);
    /// Starts the hold-back on the ad policy rather than on this manager: the start-up scene's
    /// manager goes with its scene just after the start-up interstitial closes, and the gate
    /// must still open again in the game scene.
    void CappingInter();

    void RegisterEventHandlers(const Ad& ad);
    void RegisterEventHandlers_Inapp(const Ad& ad);
    void RegisterEventHandlers_PlayGame(const Ad& ad);
    void RegisterEventHandlers_EndGame(const Ad& ad);
    void RegisterAppOpenEventHandlers(const Ad& ad);

protected:
    void OnCreate() override { _instance = this; }
    void OnStart() override;

private:
    /// One of the four interstitial placements.
    struct Slot {
        const std::string& adUnitId;
        Ad& ad;
        const char* suffix;
    };
    Slot Default() { return {_adUnitId, _interstitialAd, ""}; }
    Slot Inapp() { return {_adUnitId_Inapp, _interstitialAd_Inapp, "_Inapp"}; }
    Slot PlayGame() { return {_adUnitId_PlayGame, _interstitialAd_PlayGame, "_PlayGame"}; }
    Slot EndGame() { return {_adUnitId_EndGame, _interstitialAd_EndGame, "_EndGame"}; }
    Slot SlotWithSuffix(const std::string& suffix);

    void Load(Slot slot);
    void Destroy(Slot slot);
    void Show(Slot slot);
    void Register(const Ad& ad, const std::string& suffix);

    static inline Ref<GoogleAdmobManager> _instance;
};

}  // namespace veil
