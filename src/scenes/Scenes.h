// Every scene of the game, by name.
#pragma once

namespace veil {
class World;
}

namespace veil::scenes {

/// The scene that the game opens with.
inline constexpr const char* First = "Startup";

/// Defines every scene in the world, and makes the sound service once the first one is built.
void RegisterAll(World& world);

// One function a scene, each in a file of its own.
void DefineStartup(World& world);
void DefineSampleScene(World& world);
void DefineColourMatch(World& world);
void DefineAnimationTest(World& world);

}  // namespace veil::scenes
