#include "scenes/Scenes.h"

namespace veil::scenes {

void RegisterAll(World& world) {
    DefineStartup(world);
    DefineSampleScene(world);
    DefineColourMatch(world);
    DefineAnimationTest(world);
}

}  // namespace veil::scenes
