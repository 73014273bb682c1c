// The basic meshes, with smooth normals and with texture coordinates in units of length.
#pragma once

#include <vector>

#include "bake/model/Model.h"

namespace veil::bake {

/// Centred. Its faces are divided into cells no larger than `cell`, to carry baked light.
Mesh RoundedBox(const Vec3& size, float radius, float cell);
/// Centred, one-sided, facing -z, in cells no larger than `cell`.
Mesh Sheet(const Vec2& size, float cell);
/// A polygon in the xy plane, one-sided, facing -z.
Mesh Patch(const std::vector<Vec3>& polygon);
/// A polygon in the xy plane made `depth` thick about z = 0.
Mesh Slab(const std::vector<Vec3>& polygon, float depth, float bevel);
/// Turns a line of (radius, height) about y. The line runs upward on the outside.
Mesh Lathe(const std::vector<Vec3>& profile, int sides, float degrees = 360);
/// With rounded ends; the radius goes evenly from the first to the last.
Mesh Tube(const std::vector<Vec3>& path, float firstRadius, float lastRadius, int sides);

/// Adds `part`, moved by `matrix`, which may mirror it.
void Append(Mesh& mesh, const Mesh& part, const Mat4& matrix = {});

}  // namespace veil::bake
