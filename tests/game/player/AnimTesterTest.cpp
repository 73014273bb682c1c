/*
 * Presses the buttons of the AnimTester overlay and checks the character's animator parameters and
 * the button colours. The tester looks up its character in its first frame, so the tests rename
 * objects before creating another tester and running a frame.
 */
#include "PlayerFixture.h"
#include "game/player/AnimTester.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace veil {
namespace {

struct AnimOverlay : PlayerRoom {
    AnimTester& tester = Object::Create("AnimTester").Add<AnimTester>();

    AnimOverlay() { Frames(1); }

    int Highlighted() const {
        int lit = 0;
        // Lit buttons are strung together as digits: only button 3 gives 3, buttons 1 and 3 give
        // 13, none gives 0. Comparing with the pose therefore also shows that no second button is
        // lit.
        for (int n = 1; n <= 4; ++n) {
            const Image* image = FindActive("Btn_Pose " + std::to_string(n))->Get<Image>();
            if (image->color == AnimTester::Active) lit = lit * 10 + n;
        }
        return lit;
    }
};

TEST_F(AnimOverlay, PoseButtonsSwitchOnePoseAtATimeAndOffAgain) {
    // Covers switching straight from 1 to 3, then pressing the same button again, which returns to
    // 0.
    const struct { int press, pose; } presses[] = {{1, 1}, {3, 3}, {3, 0}, {2, 2}, {2, 0}};
    for (const auto& step : presses) {
        FindActive("Btn_Pose " + std::to_string(step.press))->Get<Button>()->Press();
        EXPECT_EQ(anim.GetInteger("Pose"), step.pose) << step.press;
        EXPECT_EQ(Highlighted(), step.pose) << "only the pose that is on is lit";
    }
    FindActive("Btn_Attack")->Get<Button>()->Press();
    EXPECT_TRUE(anim.GetBool("GunAttack"));
    FindActive("Btn_Gun Walk")->Get<Button>()->Press();
    EXPECT_TRUE(anim.GetBool("GunWalking"));
}

TEST_F(AnimOverlay, WithoutACharacterTheButtonsStillLightUp) {
    player.name = "Someone";
    AnimTester& lonely = Object::Create("Lonely").Add<AnimTester>();
    Frames(1);
    EXPECT_EQ(lonely.anim, nullptr);
    lonely.TogglePose(4);
    EXPECT_EQ(lonely.activePose, 4);
    // The fixture's own tester found the animator earlier, but the lonely one must not reach it.
    EXPECT_EQ(anim.GetInteger("Pose"), 0);
}

TEST_F(AnimOverlay, TheAnimatorIsTakenFromTheRootOfTheCharacterFound) {
    player.name = "Rig";
    Object::Create("Player", &player);  // the name is on a part of the character
    AnimTester& tester = Object::Create("Tester").Add<AnimTester>();
    Frames(1);
    EXPECT_EQ(tester.anim, &anim);
}

}  // namespace
}  // namespace veil
