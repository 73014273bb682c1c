#pragma once

#include <array>
#include <vector>

#include "game/common/SingletonMonoBehavior.h"
#include "engine/ui/Text.h"

namespace veil {

/// The home controller: at each start of the game scene it switches the banner, holds
/// interstitials back after installation, shows the coins, offers the rate pop-up on the second
/// start and counts the starts. It also keeps which locked poses a rewarded ad opened during this
/// home visit.
class GameController : public SingletonMonoBehavior<GameController> {
public:
    /// The first and last slots of the pose panel, counted from 1, that a rewarded ad unlocks.
    static constexpr int FirstRewardSlot = 3;
    static constexpr int LastRewardSlot = 9;

    std::vector<Ref<Text>> txtCoin;  ///< Every label that shows the coins.
    bool seeker = false;
    Ref<Object> head;
    bool isReward3 = false, isReward4 = false, isReward5 = false, isReward6 = false,
         isReward7 = false, isReward8 = false, isReward9 = false;
    Ref<Object> poseReward3, poseReward4, poseReward5, poseReward6, poseReward7, poseReward8,
        poseReward9;  ///< The lock overlays of those poses.
    Ref<Object> popupRate;
    Ref<Object> btnRate;
    int numberRate = 0;

    /// Whether a rewarded ad unlocked that slot (3..9) during this home visit; false for others.
    bool SlotUnlocked(int slot);
    /// Unlocks that slot (3..9) and hides its lock overlay; false, changing nothing, for others.
    bool UnlockSlot(int slot);
    /// Gives that slot (3..9) its lock overlay; false, changing nothing, for others.
    bool SetSlotLock(int slot, Ref<Object> lock);

    void UpdateTextCoin();
    /// Locks the rewarded poses again and shows their overlays.
    void ResetPoseReward();
    void ShowRate();
    void OnHead();
    void OffHead();
    void CappingInter();
    /// Holds interstitials back until the remote start delay has passed. The home controller runs
    /// it on itself, so a reload of the game scene ends it.
    static Routine TimerCapInter(float vaTimer);

protected:
    void OnStart() override;

private:
    /// That slot's unlock flag and lock overlay, or null for a slot that no ad unlocks.
    bool* RewardFlag(int slot);
    Ref<Object>* RewardLock(int slot);
};

}  // namespace veil
