#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"

namespace veil {

/// Triangles. The front of (a, b, c) is the side that Cross(b - a, c - a) points to.
struct Geometry {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  ///< One a vertex, or none.
    std::vector<Vec2> uvs;      ///< One a vertex, or none; v runs upward.
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    Bounds ComputeBounds() const {
        Bounds bounds = Bounds::Around(positions.empty() ? Vec3{} : positions.front());
        for (const Vec3& position : positions) bounds.Enclose(position);
        return bounds;
    }
};

}  // namespace veil
