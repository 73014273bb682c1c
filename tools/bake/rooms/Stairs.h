// Finds staircases the way the game does when it lays ramps over them: by sampling the height of
// the room on a grid and gathering steep runs of flat treads.
#pragma once

#include <vector>

#include "bake/rooms/Layout.h"
#include "bake/rooms/Tracer.h"

namespace veil::bake {

struct StairRun {
    Vec3 low;   ///< The middle of its lowest fifth.
    Vec3 high;  ///< The middle of its highest fifth.
    float width = 0.0f;
};

/// Every run of steps that the game would cover with a ramp.
std::vector<StairRun> FindStairs(const Room& room, const Tracer& tracer);

}  // namespace veil::bake
