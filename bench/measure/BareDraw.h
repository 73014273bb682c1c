// The yardstick of the drawing: the room of a match drawn in one textured, lit call.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace veil::measure {

/// What a bare draw of the room takes from the game's frame: the room's triangles where they
/// stand, one of its pictures, the camera and the sun.
struct BareScene {
    Geometry geometry;
    std::shared_ptr<Texture> texture;
    Vec3 cameraPosition;
    Quat cameraRotation;
    float fieldOfView = 60;  ///< Degrees, vertical.
    float nearClip = 0.3f;   ///< World units.
    float farClip = 1000;    ///< World units.
    Quat sunRotation;
    Color sunColor = Colors::White;
    float sunIntensity = 1;

    /// From the current world, whose room is the object named `room`. Throws std::runtime_error
    /// when it is missing.
    static BareScene Capture(const std::string& room);
};

/// A world of its own holding the scene as one mesh with one material, seen by one camera and
/// lit by one sun that casts no shadow; drawn on the context that is current.
class BareDraw {
public:
    BareDraw(const BareScene& scene, glm::ivec2 size);
    World& GetWorld() { return *_world; }

private:
    std::unique_ptr<World> _world;
};

/// Draws the current world's frame now and waits until the device has finished it.
void DrawAndFinish(World& world);

}  // namespace veil::measure
