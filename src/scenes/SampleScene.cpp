/*
 * Defines the game scene as a run of builder calls whose order matters: BuildPlayer, for one,
 * follows the BuildShell that makes the characters.
 */
#include "scenes/Scenes.h"
#include "scenes/sample/Builders.h"
#include "engine/scene/World.h"

namespace veil::scenes {

void DefineSampleScene(World& world) {
    world.DefineScene("SampleScene", [] {
        sample::BuildShell();
        sample::BuildPlayer();
        sample::BuildBots();
        sample::BuildPaint();
        sample::BuildHomeScreen();
        sample::BuildScreens();
        sample::BuildAds();
    });
}

}  // namespace veil::scenes
