#include "scenes/Scenes.h"

#include "game/common/AudioManager.h"
#include "engine/scene/System.h"
#include "engine/scene/World.h"

namespace veil::scenes {

namespace {

/// Owns the one-time hook on the first scene of the run.
class FirstSceneHook : public System {};

/// The sound service makes itself once the first scene of the run is built, whichever scene that
/// is, so that it plays and gives buttons their tap from the first screen on. Each later scene
/// gets a fresh one on its first sound.
void BootstrapSoundAfterFirstScene(World& world) {
    FirstSceneHook& hook = world.Use<FirstSceneHook>();
    world.onSceneLoaded.Add(&hook, [&world, &hook] {
        world.onSceneLoaded.Remove(&hook);
        AudioManager::Bootstrap();
    });
}

}  // namespace

void RegisterAll(World& world) {
    DefineStartup(world);
    DefineSampleScene(world);
    DefineColourMatch(world);
    DefineAnimationTest(world);
    BootstrapSoundAfterFirstScene(world);
}

}  // namespace veil::scenes
