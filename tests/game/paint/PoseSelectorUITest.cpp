/*
 * Picks pose slots on a small built scene and reads the result from the animator's integer
 * parameter and from the Pick and Lock children of the slots. Free slots act at once, while paid
 * ones wait for AdMgr to report a reward, which the tests send by hand. The fixture's constructor
 * builds the scene and runs the world once, so the picker is already bound when a test body
 * begins.
 */
#include <gtest/gtest.h>

#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"
#include "game/common/GameController.h"
#include "game/common/PlayerRef.h"
#include "game/paint/PoseSelectorUI.h"
#include "game/round/GameModeManager.h"
#include "game/screens/RewardedAd.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace veil {
namespace {

/// The authored pose panel: nine slots, paid ones locked, under the paint canvas.
class Poses : public testing::Test {
protected:
    explicit Poses(bool slotsInAList = false) {
        Object& player = Object::Create("Player");
        anim = &player.Add<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters.push_back({"Pose", AnimatorController::ParameterType::Int});
        anim->SetController(controller);
        PlayerRef::SetActive(&player);
        Object& canvas = Object::Create("PaintUICanvas");
        gate = &Object::Create("Btn_DoiDang", &canvas);
        gate->Add<Image>();
        panel = &Object::Create("PosePanel", &canvas);
        Object* list =
            slotsInAList ? &Object::Create("Content", &Object::Create("List", panel)) : panel;
        // Slot names count from 1 while PickSlot counts from 0, so PickSlot(4) taps Slot5.
        for (int n = 1; n <= PoseSelectorUI::SlotCount; ++n) {
            Object& slot = Object::Create("Slot" + std::to_string(n), list);
            slot.Add<Image>();
            // Only slots above FreeSlots get a Lock child, so Locked may be asked of those alone.
            if (n > PoseSelectorUI::FreeSlots) {
                GameController::Instance().SetSlotLock(n, &Object::Create("Lock", &slot));
            }
        }
        root = &Object::Create("RootManager").Add<RootManager>();
        root->isShowAds = true;
        ads = &Object::Create("AdMgr").Add<AdMgr>();
        auto paying = std::make_unique<test::RewardedAd>();
        // The plain pointer is taken before the move, because AdMgr owns the ad afterwards. Tests
        // use it to count shows and to make the ad unready.
        ad = paying.get();
        ads->_ad = std::move(paying);
        poses = &Object::Create("PoseSelectorUI").Add<PoseSelectorUI>();
        // A run of no length starts the components, so it comes after the panel, locks and ad are
        // in place.
        world.Run(0);
    }
    // The active player is kept outside the fixture, so it is cleared before the world that holds
    // the object is destroyed.
    ~Poses() override { PlayerRef::SetActive(nullptr); }

    int Pose() const { return anim->GetInteger(PoseSelectorUI::PoseHash); }
    bool Picked(int n) const {
        // Searches below the panel at depth, since ListedPoses nests its slots two levels further
        // down.
        return panel->FindUnder("Slot" + std::to_string(n))->Child("Pick")->ActiveSelf();
    }
    bool Locked(int n) const {
        return panel->FindUnder("Slot" + std::to_string(n))->Child("Lock")->ActiveSelf();
    }

    World world;
    Animator* anim = nullptr;
    Object* gate = nullptr;
    Object* panel = nullptr;
    RootManager* root = nullptr;
    AdMgr* ads = nullptr;
    test::RewardedAd* ad = nullptr;
    PoseSelectorUI* poses = nullptr;
};

TEST_F(Poses, FreeSlotsSelectAndDeselectTheirPoses) {
    EXPECT_FALSE(poses->PanelShown());
    poses->PickSlot(0);
    // The animator's number is not the slot's: slots 1 to 5 give poses 4, 1, 3, 2 and 5.
    EXPECT_EQ(Pose(), 4);
    EXPECT_TRUE(Picked(1));
    poses->PickSlot(0);
    EXPECT_EQ(Pose(), 0);
    EXPECT_FALSE(poses->HasPose());
    poses->PickSlot(1);
    EXPECT_EQ(Pose(), 1);
    EXPECT_TRUE(Picked(2));
    EXPECT_FALSE(Picked(1));
    EXPECT_EQ(ad->shows, 0);

    poses->ClearSelection();
    EXPECT_EQ(Pose(), 0);
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(Picked(n));
}

TEST_F(Poses, WithThePerTapSchemeEveryPaidTapWatchesAnAd) {
    poses->PickSlot(4);
    EXPECT_EQ(ad->shows, 1);
    EXPECT_EQ(Pose(), 0);  // nothing until the ad pays
    ads->OnRewardSuccess();
    EXPECT_EQ(Pose(), 5);
    poses->PickSlot(4);  // deselecting is paid for too
    EXPECT_EQ(ad->shows, 2);
    ads->OnRewardSuccess();
    EXPECT_EQ(Pose(), 0);

    // With no ad ready the tap is dropped: no show is counted and the pose stays 0.
    ad->ready = false;
    poses->PickSlot(6);
    EXPECT_EQ(ad->shows, 2);
    EXPECT_EQ(Pose(), 0);
}

TEST_F(Poses, WithTheVisitSchemeOneAdUnlocksASlotUntilTheNextReturnHome) {
    root->PoseReward = true;
    poses->PickSlot(2);
    EXPECT_EQ(ad->shows, 1);
    ads->OnRewardFail();  // an ad that fails changes nothing
    EXPECT_TRUE(Locked(3));
    poses->PickSlot(2);
    ads->OnRewardSuccess();
    EXPECT_EQ(Pose(), 3);
    EXPECT_TRUE(GameController::Instance().isReward3);
    EXPECT_FALSE(Locked(3));
    // Slot 3 is open now, so the first tap deselects and the second selects again, both without an
    // ad.
    poses->PickSlot(2);
    poses->PickSlot(2);
    EXPECT_EQ(ad->shows, 2);
    EXPECT_EQ(Pose(), 3);

    GameController::Instance().ResetPoseReward();
    EXPECT_TRUE(Locked(3));
    ad->ready = false;
    poses->PickSlot(2);
    EXPECT_EQ(Pose(), 3);  // locked again, and no ad to unlock it
}

TEST_F(Poses, TheGateOpensThePanelAndThePanelLeavesWithTheGate) {
    poses->Toggle();
    EXPECT_TRUE(poses->PanelShown());
    EXPECT_EQ(panel->Parent()->Children().back(), panel);
    // The test tells the picker nothing directly; the panel must be gone one step after the gate.
    gate->SetActive(false);
    world.Step(1.0f / 60);
    EXPECT_FALSE(poses->PanelShown());
}

TEST_F(Poses, ASeekingRoundStartsWithNoPose) {
    auto& gmm = Object::Create("GameMode").Add<GameModeManager>();
    world.Run(0);
    poses->PickSlot(0);
    gmm.StartMode2();  // a hider keeps the pose
    // A frame runs between each mode change and its check, so that the picker can react.
    world.Step(1.0f / 60);
    EXPECT_EQ(Pose(), 4);
    gmm.StartMode1();
    world.Step(1.0f / 60);
    EXPECT_FALSE(poses->HasPose());
    EXPECT_EQ(Pose(), 0);
}

struct ListedPoses : Poses {
    ListedPoses() : Poses(true) {}
};

TEST_F(ListedPoses, BindsSlotsUnderAListAsDirectOnes) {
    poses->PickSlot(3);
    ads->OnRewardSuccess();
    EXPECT_EQ(Pose(), 2);
    EXPECT_TRUE(Picked(4));
}

}  // namespace
}  // namespace veil
