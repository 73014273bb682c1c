/*
 * Moves boxes and tests them against points, other boxes and rays. Touching counts as a hit, and
 * min must not exceed max on any axis.
 */
#include "engine/core/Bounds.h"

#include <limits>

namespace veil {

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 half = Extents();
    // Sums how far each turned half-edge reaches along each axis, which spares moving eight
    // corners. A half size of 1 by 1 turned by 45 degrees reaches 0.707 + 0.707 = 1.414.
    const Vec3 reach = glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y +
                       glm::abs(Vec3(matrix[2])) * half.z;
    const Vec3 center = TransformPoint(matrix, Center());
    return {center - reach, center + reach};
}

bool Bounds::Contains(const Vec3& point) const { return Overlaps({point, point}); }

bool Bounds::Overlaps(const Bounds& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
}

std::optional<float> Bounds::Intersect(const Ray& ray) const {
    // Starting at 0 gives 0 for a ray from inside and rejects a box behind it, whose `leave` is
    // negative.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float from = ray.origin[axis];
        // A ray parallel to these faces never crosses them, so it must already lie between them;
        // this also avoids dividing by zero.
        if (std::abs(ray.direction[axis]) < 1e-12f) {
            if (from < min[axis] || from > max[axis]) return std::nullopt;
            continue;
        }
        const float a = (min[axis] - from) / ray.direction[axis];
        const float b = (max[axis] - from) / ray.direction[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    if (enter > leave) return std::nullopt;
    return enter;
}

}  // namespace veil
