#pragma once

#include <filesystem>

#include "engine/core/Picture.h"

namespace veil::bake {

/// Draws an SVG file at `zoom` pixels to its unit. Throws SourceError when it cannot be drawn.
Picture RasteriseSvg(const std::filesystem::path& file, float zoom = 1.0f);

}  // namespace veil::bake
