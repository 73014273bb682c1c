#include "scenes/Scenes.h"

namespace veil::scenes {

void RegisterAll(World& world) {
    DefineStartup(world);
    DefineSampleScene(world);
}

}  // namespace veil::scenes
