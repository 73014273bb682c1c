// A small scene that shows every feature of the drawing at once.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/scene/Object.h"

namespace veil {

/// Builds the scene under a new root object and returns its camera's object.
Object& BuildDemoScene();
/// Puts `model`'s copy on a floor under a sun, with the camera framing it from that yaw and
/// pitch, or else at the given eye looking at the given point; returns the camera's object.
Object& BuildModelScene(const std::filesystem::path& model, float yaw, float pitch,
                        const std::optional<std::pair<Vec3, Vec3>>& view);

}  // namespace veil
