#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace veil {

/// A half-line; `direction` is a unit vector.
struct Ray {
    Vec3 origin;
    Vec3 direction = Axis::Forward;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    Vec3 min;
    Vec3 max;

    static Bounds Around(const Vec3& center, const Vec3& size = {}) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return Size() * 0.5f; }
    /// One of the eight corners, 0..7.
    Vec3 Corner(int i) const {
        return {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
    }

    void Enclose(const Vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Enclose(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    /// Larger by `amount` along each axis, half of it on each side.
    Bounds Grown(float amount) const { return {min - amount * 0.5f, max + amount * 0.5f}; }
    /// The box around this one after `matrix` has moved it.
    Bounds Transformed(const Mat4& matrix) const;

    bool Contains(const Vec3& point) const;
    bool Overlaps(const Bounds& other) const;
    /// How far along the ray it enters the box; 0 when it starts inside.
    std::optional<float> Intersect(const Ray& ray) const;
};

/// Grows `box` to take in `more`, or starts it there while it holds nothing yet.
inline void EncloseInto(std::optional<Bounds>& box, const Bounds& more) {
    if (box) {
        box->Enclose(more);
    } else {
        box = more;
    }
}

/// A rectangle along the axes, in pixels or canvas units, y upward.
struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool Overlaps(const Rect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace veil
