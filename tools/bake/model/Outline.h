// Lines of points, from which shapes are turned, swept and filled.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace veil::bake {

/// Replaces each corner by a curve that starts up to `radius` before it, in fewer steps for a
/// `detail` below 1.
std::vector<Vec3> RoundCorners(const std::vector<Vec3>& points, float radius, bool closed,
                               float detail = 1);

/// A point of a line in the xy plane, with the normal on the right of the direction of travel.
struct Station {
    Vec3 point;
    Vec3 normal;
    float along = 0;  ///< The length of the line so far.
};

/// Gentle bends are smoothed; a sharp corner gives two stations. A closed line ends where it began.
std::vector<Station> Stations(const std::vector<Vec3>& points, bool closed);

/// The same polygon in the xy plane, running counter-clockwise.
std::vector<Vec3> CounterClockwise(std::vector<Vec3> polygon);
/// Triangles that cover a counter-clockwise polygon, which may be concave.
std::vector<std::uint32_t> Triangulate(const std::vector<Vec3>& polygon);

}  // namespace veil::bake
