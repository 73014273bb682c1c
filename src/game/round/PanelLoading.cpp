/*
 * Advances a bar each frame at a speed drawn anew between 0.5 and 2, so a timeLoad of 6 takes
 * roughly 3 to 12 seconds. The ad check comes before the full-bar check, so a long frame that
 * passes both marks still asks for the ad first.
 */
#include "game/round/PanelLoading.h"

#include "game/ads/AdMgr.h"
#include "game/ads/GoogleAdmobManager.h"
#include "game/ads/RootManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

void PanelLoading::OnStart() {
    isShowAOA = false;
    isIntAds = false;
    currentTime = 0;
    speed = Rng().Range(0.1f, 0.8f);
    if (RootManager::Instance) RootManager::Instance->isShowAoA = false;
}

void PanelLoading::OnUpdate(float dt) {
    speed = Rng().Range(0.5f, 2.0f);
    if (timeLoad > currentTime) {
        currentTime += dt * speed;
        if (imgFill) imgFill->SetFillAmount(currentTime / timeLoad);
    }
    // Without an image, the clamp brings an overshoot such as 6.02 / 6 down to exactly 1, which
    // the equality test below needs.
    const double filled = imgFill ? imgFill->FillAmount() : Clamp01(currentTime / timeLoad);
    if (!isShowAOA && filled > AppOpenAt) AskForAppOpen();
    if (filled == 1.0) LoadScene();
}

void PanelLoading::AskForAppOpen() {
    if (RootManager::Instance) RootManager::Instance->isShowAoA = true;
    const int type = RootManager::Instance ? RootManager::Instance->TypeAppOpen : 0;
    GoogleAdmobManager* second = GoogleAdmobManager::Instance();
    if (type == 0) {
        Log::Info("vvvvvv");
        if (second) second->ShowAppOpenAd();
    } else if (type == 1) {
        if (second) second->ShowInter_AOA();
    } else if (type == 2) {
        if (AdMgr* ads = AdMgr::Instance()) ads->ShowAdIfReady(nullptr);
    }
    // Set whatever the type and even without a manager, so the request is not repeated every
    // frame.
    isShowAOA = true;
}

void PanelLoading::LoadScene() { World::Current().LoadScene("SampleScene"); }

}  // namespace veil
