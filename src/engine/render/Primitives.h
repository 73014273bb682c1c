// Simple shapes with normals and texture coordinates, centred on the origin.
#pragma once

#include "engine/core/Geometry.h"

namespace veil::Primitives {

/// A box of that size; each face has the whole texture.
Geometry Cube(const Vec3& size = Vec3(1));
/// A sphere of that radius, in `rings` bands from pole to pole and `segments` round the equator.
Geometry Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// A square in the xz plane facing up, `size` along each side, in `cells` squares a side.
Geometry Plane(float size = 10, int cells = 1);
/// A tube along y of that height, capped at both ends.
Geometry Cylinder(float radius = 0.5f, float height = 2, int segments = 24, int rings = 1);

}  // namespace veil::Primitives
