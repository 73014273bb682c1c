#pragma once

#include "bake/Job.h"
#include "engine/core/Picture.h"

namespace veil::bake {

/// A PNG, and a JSON file with its border and density, for each SVG in `source`/sprites.
std::vector<Job> SpriteJobs(const std::filesystem::path& source);

/// The JSON file beside a sprite's picture.
Bytes SpriteInfo(const std::vector<float>& border = {0, 0, 0, 0}, float density = 1);

/// Gives transparent pixels the colour of their visible neighbours, so that filtering a sprite's
/// edge does not pull in black.
void BleedColour(Picture& picture);

}  // namespace veil::bake
