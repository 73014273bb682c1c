// The yardstick of the drawing: the room of a match drawn in one textured, lit call.
#pragma once

#include <string>

#include "engine/render/Frame.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/World.h"

namespace veil::measure {

/// What a bare draw of the room takes from the game's frame: the room's triangles where they
/// stand as one mesh with one of its pictures, seen by the game's camera and lit by its sun,
/// which casts no shadow. A frame of its own, so that it can be drawn between the game's frames
/// on the game's own device.
struct BareDraw {
    Frame frame;
    std::size_t triangles = 0;

    /// From the current world, whose room is the object named `room`, at the quality of its
    /// settings. Throws std::runtime_error when the room or the main camera is missing.
    static BareDraw Capture(const std::string& room);
};

/// Draws the current world's frame now and waits until the device has finished it.
void DrawAndFinish(World& world);
/// Draws a frame on a device now and waits until the device has finished it.
void DrawAndFinish(RenderDevice& device, const Frame& frame);

}  // namespace veil::measure
