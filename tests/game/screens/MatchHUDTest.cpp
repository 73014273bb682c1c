/*
 * Checks that the match display follows the round controller: hidden in the menu, shown during a
 * round with one icon per team member. The display picks up a change of round when the world runs,
 * so world.Run(0) stands between each change and its checks.
 */
#include <gtest/gtest.h>

#include "game/round/GameModeManager.h"
#include "game/screens/MatchHUD.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

TEST(MatchHUD, ShowsOnlyDuringARoundWithTheTeamsCounted) {
    World world;
    auto& gmm = Object::Create("GameModeManager").Add<GameModeManager>();
    auto& hud = Object::Create("MatchHUD").Add<MatchHUD>();
    world.Run(0);
    ASSERT_TRUE(hud.canvasGO);
    EXPECT_FALSE(hud.canvasGO->ActiveSelf());
    ASSERT_EQ(hud.fugIcons.size(), 8u);
    // Fugitive icons lie left of the centre and hunter icons right of it, on the same height.
    EXPECT_EQ(hud.fugIcons[1]->Owner().Get<RectTransform>()->anchoredPosition, Vec2(-118, -54));
    EXPECT_EQ(hud.hunIcons[0]->Owner().Get<RectTransform>()->anchoredPosition, Vec2(66, -54));

    gmm.StartMode2();  // The hiding player is the only fugitive; no bots are here.
    world.Run(0);
    EXPECT_TRUE(hud.canvasGO->ActiveSelf());
    EXPECT_TRUE(hud.fugIcons[0]->Owner().ActiveSelf());
    EXPECT_FALSE(hud.fugIcons[1]->Owner().ActiveSelf());
    EXPECT_FALSE(hud.hunIcons[0]->Owner().ActiveSelf());
    EXPECT_EQ(hud.timerText->text, "0");
    EXPECT_EQ(hud.ringRootRT->Owner().LocalScale(), Vec3(1));

    gmm.ShowMenu();
    world.Run(0);
    EXPECT_FALSE(hud.canvasGO->ActiveSelf());
}

}  // namespace
}  // namespace veil
