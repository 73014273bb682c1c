#pragma once

#include "bake/Job.h"

namespace veil::bake {

/// "Sfx/<name>.wav" for each effect in `source`/sounds/effects and each piece in
/// `source`/sounds/music.
std::vector<Job> SoundJobs(const std::filesystem::path& source);

}  // namespace veil::bake
