#include "scenes/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

namespace veil::scenes {

void DefineStartup(World& world) {
    world.DefineScene("Startup", [] { Object::Create("Main Camera").Add<AudioListener>(); });
}

}  // namespace veil::scenes
