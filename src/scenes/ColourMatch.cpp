/*
 * Defines a scene of two objects: a camera that clears to a plain colour, and a CamouflageGame
 * component left at its defaults.
 */
#include "scenes/Scenes.h"
#include "game/paint/CamouflageGame.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace veil::scenes {

void DefineColourMatch(World& world) {
    world.DefineScene("ColourMatch", [] {
        Object& camera = Object::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.Add<Camera>().clear = Camera::Clear::Color;
        Object::Create("CamouflageGame").Add<CamouflageGame>();
    });
}

}  // namespace veil::scenes
