#include <gtest/gtest.h>

#include "game/ads/RootManager.h"
#include "game/common/GameController.h"
#include "game/common/GameData.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace veil {
namespace {

/// A game scene with the home controller, its rate pop-up and button and two coin labels.
struct HomeStarts : testing::Test {
    World world;

    HomeStarts() {
        world.DefineScene("Game", [] {
            GameController& home = Object::Create("GameController").Add<GameController>();
            Object& popup = Object::Create("RatePopup");
            popup.SetActive(false);
            home.popupRate = &popup;
            home.btnRate = &Object::Create("BtnRate");
            for (const char* label : {"CoinsHome", "CoinsShop"}) {
                home.txtCoin.emplace_back(Object::Create(label).Add<Text>());
            }
        });
    }
    /// Loads the game scene afresh and runs its first frame.
    GameController& Start() {
        world.LoadSceneNow("Game");
        world.Run(0);
        return GameController::Instance();
    }
    static bool Shown(const Ref<Object>& object) { return object && object->ActiveSelf(); }
};

TEST_F(HomeStarts, TheRatePopupOpensOnTheSecondStartAndTheButtonUntilThePlayerRates) {
    const struct { bool popup, button; } starts[] = {{false, true}, {true, true}, {false, true}};
    for (const auto& expected : starts) {
        GameController& home = Start();
        EXPECT_EQ(Shown(home.popupRate), expected.popup) << "start " << GameData::IsSession1();
        EXPECT_EQ(Shown(home.btnRate), expected.button);
    }
    EXPECT_EQ(GameData::IsSession1(), 3);
    EXPECT_EQ(GameData::GameSession1(), 1);

    GameData::SetIsRate(1);
    EXPECT_FALSE(Shown(Start().btnRate));
}

TEST_F(HomeStarts, APlayerWhoRatedOnTheFirstStartIsNotAskedOnTheSecond) {
    Start();
    GameData::SetIsRate(1);
    GameController& home = Start();
    EXPECT_FALSE(Shown(home.popupRate));
    EXPECT_FALSE(Shown(home.btnRate));
}

TEST_F(HomeStarts, EveryCoinLabelShowsTheBalance) {
    GameController& home = Start();
    GameData::SetCoin(250);
    home.UpdateTextCoin();
    for (const Ref<Text>& label : home.txtCoin) EXPECT_EQ(label->text, "250");
}

// Slots 3 to 9 each keep their own unlock; a slot outside them is refused, never taken for the
// nearest one.
TEST_F(HomeStarts, OnlyTheRewardedSlotsUnlockAndEachOnlyItself) {
    GameController& home = Start();
    Object& lock3 = Object::Create("Lock3");
    Object& lock9 = Object::Create("Lock9");
    EXPECT_TRUE(home.SetSlotLock(3, &lock3));
    EXPECT_TRUE(home.SetSlotLock(9, &lock9));
    for (const int outside : {0, 2, 10}) {
        EXPECT_FALSE(home.SetSlotLock(outside, &Object::Create("Stray"))) << outside;
        EXPECT_FALSE(home.UnlockSlot(outside)) << outside;
    }
    EXPECT_EQ(home.poseReward3.Get(), &lock3);
    EXPECT_EQ(home.poseReward9.Get(), &lock9);
    EXPECT_TRUE(lock3.ActiveSelf() && lock9.ActiveSelf());
    for (int slot = 0; slot <= 10; ++slot) EXPECT_FALSE(home.SlotUnlocked(slot)) << slot;

    EXPECT_TRUE(home.UnlockSlot(9));
    EXPECT_TRUE(home.isReward9);
    EXPECT_FALSE(lock9.ActiveSelf());
    EXPECT_TRUE(lock3.ActiveSelf());
    for (int slot = 0; slot <= 10; ++slot) EXPECT_EQ(home.SlotUnlocked(slot), slot == 9) << slot;

    home.ResetPoseReward();
    EXPECT_FALSE(home.SlotUnlocked(9));
    EXPECT_TRUE(lock9.ActiveSelf());
}

// The first start after installation holds interstitials back for the remote delay less two
// seconds; a delay of one second or less ends the hold-back at once, leaving them held back.
TEST(HomeHoldBack, OpensTwoSecondsShortOfTheRemoteDelayOrNeverForOneSecondOrLess) {
    const struct {
        int timeAdsStart;
        float opensAfter;  ///< Seconds; negative for never.
    } cases[] = {{4, 2}, {2, 0}, {1, -1}, {0, -1}};
    for (const auto& c : cases) {
        World world;
        RootManager& root = Object::Create("RootManager").Add<RootManager>();
        root.isCapInter = true;
        root.TimeAdsStart = c.timeAdsStart;
        world.DefineScene("Game", [] { Object::Create("GameController").Add<GameController>(); });
        world.LoadSceneNow("Game");
        world.Run(0);
        const float openAt = c.opensAfter < 0 ? 3 : c.opensAfter;
        if (c.opensAfter > 0) {
            EXPECT_FALSE(root.isCapInter) << c.timeAdsStart;
            world.Run(openAt - 0.1f);
            EXPECT_FALSE(root.isCapInter) << c.timeAdsStart;
        }
        world.Run(c.opensAfter < 0 ? openAt : 0.1f);
        EXPECT_EQ(root.isCapInter, c.opensAfter >= 0) << c.timeAdsStart;
    }
}

}  // namespace
}  // namespace veil
