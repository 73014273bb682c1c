#include "scenes/Scenes.h"

namespace veil::scenes {

void RegisterAll(World& world) { DefineStartup(world); }

}  // namespace veil::scenes
