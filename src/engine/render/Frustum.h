#pragma once

#include <array>

#include "engine/core/Bounds.h"

namespace veil {

/// The six planes of what a view-projection matrix sees, for culling boxes.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4 m = glm::transpose(viewProjection);
        _planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    }

    /// May say yes for a box just outside a corner, never no for one inside.
    bool Overlaps(const Bounds& box) const {
        for (const Vec4& plane : _planes) {
            const Vec3 n(plane);
            const Vec3 farthest{n.x >= 0 ? box.max.x : box.min.x, n.y >= 0 ? box.max.y : box.min.y,
                                n.z >= 0 ? box.max.z : box.min.z};
            if (Dot(n, farthest) + plane.w < 0) return false;
        }
        return true;
    }

    /// Whether the box may overlap anywhere on its way along `sweep`, as a shadow falls: the
    /// same promise as Overlaps, for every box between the two ends.
    bool Overlaps(const Bounds& box, const Vec3& sweep) const {
        for (const Vec4& plane : _planes) {
            const Vec3 n(plane);
            const Vec3 farthest{n.x >= 0 ? box.max.x : box.min.x, n.y >= 0 ? box.max.y : box.min.y,
                                n.z >= 0 ? box.max.z : box.min.z};
            if (Dot(n, farthest) + plane.w + std::max(Dot(n, sweep), 0.0f) < 0) return false;
        }
        return true;
    }

private:
    std::array<Vec4, 6> _planes;
};

}  // namespace veil
