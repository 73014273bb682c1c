/*
 * Turns lists of points into the smooth lines and filled areas that meshes are made from.
 * RoundCorners cuts the corners of a line, Stations gives its points the normals and running
 * length that a swept or turned surface needs, and Triangulate fills a polygon. Triangulate tells
 * inside from outside by winding, so a polygon has to pass through CounterClockwise first.
 */
#include "bake/model/Outline.h"

#include <numeric>

namespace veil::bake {
namespace {

// A right angle cut by one bevel bends by 45 degrees twice, which stays under this limit, so it is
// shaded as round.
constexpr float SharpCorner = 50;  ///< Degrees.

/// Positive when c lies to the left of the way from a to b.
float Side(const Vec3& a, const Vec3& b, const Vec3& c) { return Cross(b - a, c - a).z; }

}  // namespace

// Each curve is a quadratic Bézier with the corner as its control point. The ends of an open line
// stay where they are.
std::vector<Vec3> RoundCorners(const std::vector<Vec3>& points, float radius, bool closed,
                               float detail) {
    std::vector<Vec3> line;
    const auto add = [&](const Vec3& p) {
        if (line.empty() || Distance(line.back(), p) > 1e-4f) line.push_back(p);
    };
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 corner = points[i];
        const Vec3 back = points[(i + n - 1) % n] - corner;
        const Vec3 ahead = points[(i + 1) % n] - corner;
        if (radius <= 0 || (!closed && (i == 0 || i == n - 1))) {
            add(corner);
            continue;
        }
        // Taking at most half of each side keeps the curves of two neighbouring corners from
        // overlapping.
        const Vec3 from = corner + Normalized(back) * std::min(radius, Length(back) / 2);
        const Vec3 to = corner + Normalized(ahead) * std::min(radius, Length(ahead) / 2);
        // At full detail a right angle gets 1 step for a radius of 0.3, 2 for a radius of 1 and 4
        // for a radius of 2.
        const float degreesPerStep = (radius < 0.45f ? 100 : (radius < 1.5f ? 46 : 24)) / detail;
        const int steps = std::max(1, CeilToInt(AngleBetween(-back, ahead) / degreesPerStep));
        for (int step = 0; step <= steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            add(Lerp(Lerp(from, corner, t), Lerp(corner, to, t), t));
        }
    }
    // The curves of the last and first corners can meet halfway along their shared side, which
    // would leave the same point at both ends.
    if (closed && Distance(line.front(), line.back()) < 1e-4f) line.pop_back();
    return line;
}

std::vector<Station> Stations(const std::vector<Vec3>& points, bool closed) {
    const auto rightOf = [](const Vec3& d) { return Vec3(d.y, -d.x, 0); };
    const std::size_t n = points.size();
    // A closed line visits its first point twice, the second time with the full length in `along`,
    // so that texture coordinates run on to the seam.
    const std::size_t last = closed ? n : n - 1;
    std::vector<Station> stations;
    float along = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        const Vec3 point = points[i % n];
        Vec3 in = point - points[(i + n - 1) % n];
        Vec3 out = points[(i + 1) % n] - point;
        if (i > 0) along += Length(in);
        // An open end has a single side, which stands in for the missing one.
        if (!closed && i == 0) in = out;
        if (!closed && i == last) out = in;
        // Both stations share the point and the length but not the normal, which gives the surface
        // a hard edge there.
        if (AngleBetween(in, out) > SharpCorner) {
            stations.push_back({point, Normalized(rightOf(in)), along});
            stations.push_back({point, Normalized(rightOf(out)), along});
        } else {
            // The longer side weighs more, so a flat face next to a bevel stays flat.
            stations.push_back({point, Normalized(rightOf(in + out)), along});
        }
    }
    return stations;
}

// Sums the signed areas of a fan round the first point. Parts of the fan outside a concave polygon
// cancel out, so the sign still tells the direction.
std::vector<Vec3> CounterClockwise(std::vector<Vec3> polygon) {
    float area = 0;
    for (std::size_t i = 2; i < polygon.size(); ++i) {
        area += Side(polygon[0], polygon[i - 1], polygon[i]);
    }
    if (area < 0) std::ranges::reverse(polygon);
    return polygon;
}

// Clips ears: finds three corners in a row whose triangle holds no other corner, emits it and
// drops the middle one. A square gives 0, 1, 2 and then 0, 2, 3. The indices refer to the polygon
// as passed in.
std::vector<std::uint32_t> Triangulate(const std::vector<Vec3>& polygon) {
    std::vector<std::uint32_t> left(polygon.size());
    std::iota(left.begin(), left.end(), 0);
    const auto corner = [&](std::size_t i) { return polygon[left[i % left.size()]]; };
    const auto isEar = [&](std::size_t i) {
        const Vec3 a = corner(i), b = corner(i + 1), c = corner(i + 2);
        const auto inside = [&](std::uint32_t other) {
            const Vec3& p = polygon[other];
            // Corners are compared by position, so a repeated point doesn't block the ear it
            // belongs to. A point on an edge of the triangle does block it.
            return p != a && p != b && p != c && Side(a, b, p) >= 0 && Side(b, c, p) >= 0 &&
                   Side(c, a, p) >= 0;
        };
        return Side(a, b, c) > 0 && std::ranges::none_of(left, inside);
    };
    std::vector<std::uint32_t> indices;
    while (left.size() >= 3) {
        std::size_t ear = 0;
        while (ear < left.size() && !isEar(ear)) ++ear;
        if (ear == left.size()) break;  // What is left has no area.
        for (std::size_t k = 0; k < 3; ++k) indices.push_back(left[(ear + k) % left.size()]);
        left.erase(left.begin() + (ear + 1) % left.size());
    }
    return indices;
}

}  // namespace veil::bake
