#include "game/common/GameController.h"

#include <fmt/format.h>

#include "game/ads/AdMgr.h"
#include "game/ads/HandleFireBase.h"
#include "game/ads/RootManager.h"
#include "game/common/GameData.h"

namespace veil {

bool& GameController::IsReward(int pose) {
    const std::array<bool*, 7> flags{&isReward3, &isReward4, &isReward5, &isReward6,
                                     &isReward7, &isReward8, &isReward9};
    return *flags[static_cast<std::size_t>(Clamp(pose, FirstRewardPose, LastRewardPose) -
                                           FirstRewardPose)];
}

Ref<Object>& GameController::PoseReward(int pose) {
    const std::array<Ref<Object>*, 7> locks{&poseReward3, &poseReward4, &poseReward5, &poseReward6,
                                            &poseReward7, &poseReward8, &poseReward9};
    return *locks[static_cast<std::size_t>(Clamp(pose, FirstRewardPose, LastRewardPose) -
                                           FirstRewardPose)];
}

void GameController::OnStart() {
    if (AdMgr* ads = AdMgr::Instance()) {
        ads->OnBannerView(RootManager::Instance ? RootManager::Instance->OnBanner : false);
    }
    if (GameData::GameSession1() == 0) {
        Start(TimerCapInter(1));
        GameData::SetGameSession1(1);
    }
    UpdateTextCoin();
    if (GameData::IsSession1() == 1) SetActive(popupRate, GameData::isRate() == 0);
    SetActive(btnRate, GameData::isRate() == 0);
    GameData::SetIsSession1(GameData::IsSession1() + 1);
}

void GameController::UpdateTextCoin() {
    for (const Ref<Text>& label : txtCoin) {
        if (label) label->text = fmt::format("{}", GameData::Coin());
    }
}

void GameController::ResetPoseReward() {
    for (int pose = FirstRewardPose; pose <= LastRewardPose; ++pose) {
        IsReward(pose) = false;
        SetActive(PoseReward(pose), true);
    }
}

void GameController::ShowRate() { SetActive(popupRate, true); }

void GameController::OnHead() {
    if (HandleFireBase::Instance) HandleFireBase::Instance->LogEventWithString("PlayNowMode");
    SetActive(head, true);
}

void GameController::OffHead() {
    if (HandleFireBase::Instance) HandleFireBase::Instance->LogEventWithString("SeekerMode");
    SetActive(head, false);
}

void GameController::CappingInter() { Start(TimerCapInter(1)); }

Routine GameController::TimerCapInter(float vaTimer) {
    return RootManager::HoldBackInterstitials(
        vaTimer, [] { return std::optional<int>(RootManager::Instance->TimeAdsStart); });
}

}  // namespace veil
