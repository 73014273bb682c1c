/*
 * Changes coins, objects or time in a small world by hand, lets a Watch look at it, and checks
 * which changes it notes as faults and which it lets pass. The fixture builds a scene with a
 * hidden result canvas and its coin line; a test first makes its change and then calls Frame or
 * Look, through which the watch gets to see it. Faults pile up in one list, so a test that expects
 * nothing new checks that the count has stayed the same.
 */
#include <gtest/gtest.h>

#include "Watch.h"
#include "game/common/GameData.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace veil::soak {
namespace {

/// A world with no devices and a result pop-up of the game's name, whose coin line can be set.
class Watching : public testing::Test {
protected:
    Watching() {
        // The scene's builder fills `credit` and `results`, so both are null until LoadSceneNow
        // has run it. The canvas ends up inactive, so each test begins with no result shown.
        world.DefineScene("Test", [this] {
            Object& canvas = Object::Create("HideResultCanvas");
            canvas.Add<Canvas>();
            Object& row = Object::Create("Value", &canvas);
            row.Add<RectTransform>();
            credit = &row.Add<Text>();
            canvas.SetActive(false);
            results = &canvas;
        });
        world.LoadSceneNow("Test");
    }

    /// One frame, and a look with a button in reach.
    void Frame() {
        world.Step(1.0f / 60);
        watch.Frame();
        watch.Look({}, {"Menu/Play"});
    }
    void ShowCredit(int coins) {
        credit->text = fmt::format("+{}", coins);
        results->SetActive(true);
    }

    World world;
    // Declared after the world, so it is made after it and destroyed before it.
    Watch watch{std::nullopt};
    Object* results = nullptr;
    Text* credit = nullptr;
};

TEST_F(Watching, CoinsMayChangeOnlyByTheShownResultAtMostTwice) {
    ShowCredit(60);
    GameData::SetCoin(GameData::Coin() + 60);
    Frame();
    GameData::SetCoin(GameData::Coin() + 60);  // the ad's doubling
    Frame();
    EXPECT_FALSE(watch.Failed()) << watch.faults.front();
    EXPECT_EQ(watch.CoinsEarned(), 120);
    EXPECT_EQ(watch.Doublings(), 1);

    GameData::SetCoin(GameData::Coin() + 60);  // a third time
    Frame();
    ASSERT_EQ(watch.faults.size(), 1u);
    EXPECT_NE(watch.faults[0].find("credited 2 times"), std::string::npos) << watch.faults[0];

    // The next pop-up with the same amount may be credited again.
    results->SetActive(false);
    // This frame lets the watch see the pop-up gone; without it, the two showings of +60 would
    // look like one that was credited again.
    Frame();
    ShowCredit(60);
    GameData::SetCoin(GameData::Coin() + 60);
    Frame();
    // Still the one fault from the third credit: the new pop-up's credit adds none.
    EXPECT_EQ(watch.faults.size(), 1u);
}

TEST_F(Watching, CoinsThatChangeWithNoResultOrByAnotherAmountAreFaults) {
    GameData::SetCoin(GameData::Coin() + 5);
    Frame();
    ShowCredit(40);
    GameData::SetCoin(GameData::Coin() + 41);
    Frame();
    ASSERT_EQ(watch.faults.size(), 2u);
    EXPECT_NE(watch.faults[0].find("with no result shown"), std::string::npos) << watch.faults[0];
    EXPECT_NE(watch.faults[1].find("showed +40"), std::string::npos) << watch.faults[1];
}

TEST_F(Watching, APositionThatIsNotFiniteIsAFaultNotedOnce) {
    Object::Create("Lost").SetPosition({0, std::nanf(""), 0});
    Frame();
    // The object is as lost as in the frame before, yet the count below must stay at one.
    Frame();
    ASSERT_EQ(watch.faults.size(), 1u);
    EXPECT_NE(watch.faults[0].find("Lost stands at a position that is not finite"),
              std::string::npos);
}

TEST_F(Watching, AScreenWithNoWayOnIsAFaultOnlyOnceItLasts) {
    // Half-second steps end less than half a second past StuckSeconds - 1, so the limit is not
    // reached here; the two seconds run afterwards carry the time past it.
    for (float t = 0; t < Watch::StuckSeconds - 1; t += 0.5f) {
        world.Run(0.5f);
        watch.Look({}, {});
    }
    EXPECT_FALSE(watch.Failed());
    world.Run(2);
    watch.Look({}, {});
    ASSERT_EQ(watch.faults.size(), 1u);
    EXPECT_NE(watch.faults[0].find("no button was within reach"), std::string::npos);
}

// What comes and goes between matches is no fault, nor what is made once and kept; what keeps
// piling up is.
TEST_F(Watching, ObjectsThatPileUpFromMatchToMatchAreAFault) {
    Ref<Object> passing;
    const auto round = [&](Watch& watching, int kept, int passingBy) {
        // The sparks are children of the passing object, so they go with it when the next round
        // begins.
        if (passing) passing->DestroyNow();
        for (int i = 0; i < kept; ++i) Object::Create("Leftover");
        passing = &Object::Create("Passing");
        for (int i = 1; i < passingBy; ++i) Object::Create("Spark", passing);
        watching.Look({"[GameMode] Round start: playerSeeker=True -> hiderBots=7"}, {"Menu/Play"});
    };
    for (int match = 0; match < 13; ++match) {
        // Match 3 leaves 30 objects for good and match 7 has 40 that are gone by match 8: one step
        // and one spike, but no steady growth.
        round(watch, match == 3 ? 30 : 0, match == 7 ? 40 : 1);
    }
    watch.CheckFlat();
    EXPECT_FALSE(watch.Failed()) << watch.faults.front();
    EXPECT_EQ(watch.RoundsStarted(), 13);
    // One fewer than the starts, as the thirteenth round has no later start to close it.
    EXPECT_EQ(watch.RoundsEnded(), 12);

    // A new watch knows nothing of the rounds above; three leftovers a match make 39 by the end.
    Watch piling{std::nullopt};
    for (int match = 0; match < 13; ++match) round(piling, 3, 1);
    piling.CheckFlat();
    ASSERT_EQ(piling.faults.size(), 1u);
    EXPECT_NE(piling.faults[0].find("more objects from match to match"), std::string::npos)
        << piling.faults[0];
}

}  // namespace
}  // namespace veil::soak
