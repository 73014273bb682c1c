/*
 * Runs the home screen's start-up and keeps the unlock state of pose slots 3 to 9. The slot
 * methods go through RewardFlag and RewardLock, which turn a slot number into a pointer to the
 * matching member, or null. OnStart reads the session counters from GameData before it writes
 * them, and that order decides what appears on which start.
 */
#include "game/common/GameController.h"

#include <fmt/format.h>

#include "game/ads/AdMgr.h"
#include "game/ads/HandleFireBase.h"
#include "game/ads/RootManager.h"
#include "game/common/GameData.h"

namespace veil {

namespace {

bool Rewarded(int slot) {
    return slot >= GameController::FirstRewardSlot && slot <= GameController::LastRewardSlot;
}

// Slot 3 becomes index 0 and slot 9 index 6. A lower slot would wrap to a huge index, so Rewarded
// has to be tested first.
std::size_t RewardIndex(int slot) {
    return static_cast<std::size_t>(slot - GameController::FirstRewardSlot);
}

}  // namespace

bool* GameController::RewardFlag(int slot) {
    // The order must follow the slot numbers. The entries point at the members themselves, so
    // writes through them reach the controller.
    const std::array<bool*, 7> flags{&isReward3, &isReward4, &isReward5, &isReward6,
                                     &isReward7, &isReward8, &isReward9};
    return Rewarded(slot) ? flags[RewardIndex(slot)] : nullptr;
}

Ref<Object>* GameController::RewardLock(int slot) {
    const std::array<Ref<Object>*, 7> locks{&poseReward3, &poseReward4, &poseReward5, &poseReward6,
                                            &poseReward7, &poseReward8, &poseReward9};
    return Rewarded(slot) ? locks[RewardIndex(slot)] : nullptr;
}

bool GameController::SlotUnlocked(int slot) {
    const bool* flag = RewardFlag(slot);
    return flag && *flag;
}

bool GameController::UnlockSlot(int slot) {
    if (!Rewarded(slot)) return false;
    *RewardFlag(slot) = true;
    SetActive(*RewardLock(slot), false);
    return true;
}

bool GameController::SetSlotLock(int slot, Ref<Object> lock) {
    Ref<Object>* held = RewardLock(slot);
    if (!held) return false;
    *held = std::move(lock);
    return true;
}

void GameController::OnStart() {
    if (AdMgr* ads = AdMgr::Instance()) {
        ads->OnBannerView(RootManager::Instance ? RootManager::Instance->OnBanner : false);
    }
    if (GameData::GameSession1() == 0) {
        CappingInter();
        GameData::SetGameSession1(1);
    }
    UpdateTextCoin();
    // The counter is raised only afterwards: the first start sees 0 and leaves the pop-up alone,
    // the second sees 1 and shows it unless isRate is set, and later starts leave it alone again.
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
    for (int slot = FirstRewardSlot; slot <= LastRewardSlot; ++slot) {
        *RewardFlag(slot) = false;
        SetActive(*RewardLock(slot), true);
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

void GameController::CappingInter() {
    // This one takes over from the second network's, so that a start-up interstitial's close
    // does not end the first start's hold-back early.
    if (RootManager::Instance) RootManager::Instance->StopNetworkHoldBacks();
    Start(TimerCapInter(1));
}

Routine GameController::TimerCapInter(float vaTimer) {
    // Passed as a function, so the delay is read when it is called and not when the routine is
    // made.
    return RootManager::HoldBackInterstitials(
        vaTimer, [] { return std::optional<int>(RootManager::Instance->TimeAdsStart); });
}

}  // namespace veil
