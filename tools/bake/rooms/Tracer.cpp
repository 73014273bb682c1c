/*
 * Flattens a model's meshes into one list of triangles in model space and sorts them into a binary
 * tree of boxes, so that a ray tests few of them. Building reorders the triangles, and each leaf
 * then names a range of that list, so neither list may change afterwards. Both queries share one
 * walk through the tree and differ in what they do on a hit: one shortens the ray and goes on, the
 * other stops.
 */
#include "bake/rooms/Tracer.h"

#include <algorithm>
#include <numeric>

namespace veil::bake {
namespace {

constexpr int LeafSize = 4;

Vec3 Centre(const auto& t) { return t.a + (t.ab + t.ac) / 3.0f; }

/// How far along the ray it meets the triangle, and whether it meets its front.
std::optional<std::pair<float, bool>> Meet(const Ray& ray, const Vec3& a, const Vec3& ab,
                                           const Vec3& ac) {
    // The Möller–Trumbore test: u and v are the weights of the edges ab and ac at the meeting
    // point. The distance comes out in lengths of ray.direction, so it is a true distance only for
    // a unit direction.
    const Vec3 p = Cross(ray.direction, ac);
    const float det = Dot(ab, p);
    // A ray parallel to the triangle, or a triangle without area, would divide by nearly zero.
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const float inverse = 1.0f / det;
    const Vec3 t = ray.origin - a;
    const float u = Dot(t, p) * inverse;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const Vec3 q = Cross(t, ab);
    const float v = Dot(ray.direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    // The front is the side that Cross(ab, ac) points to, so a ray meets it going against that.
    return std::pair{Dot(ac, q) * inverse, det > 0.0f};
}

// Cuts the ray by the box's three pairs of planes. A zero component of the direction has an
// infinite inverse, which sets no limit on that axis while the origin is strictly between its
// planes. The 0 and `reach` discard boxes behind the origin or past the nearest hit so far.
bool Enters(const Ray& ray, const Vec3& inverse, const Vec3& min, const Vec3& max, float reach) {
    const Vec3 t0 = (min - ray.origin) * inverse;
    const Vec3 t1 = (max - ray.origin) * inverse;
    const Vec3 near = glm::min(t0, t1), far = glm::max(t0, t1);
    const float enter = std::max({near.x, near.y, near.z, 0.0f});
    const float leave = std::min({far.x, far.y, far.z, reach});
    return enter <= leave;
}

}  // namespace

Tracer::Tracer(const Model& model) {
    for (int node = 0; node < std::ssize(model.nodes); ++node) {
        if (model.nodes[node].mesh < 0) continue;
        const Mesh& mesh = model.meshes[model.nodes[node].mesh];
        const Mat4 matrix = model.ModelMatrix(node);
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vec3 a = TransformPoint(matrix, mesh.positions[mesh.indices[i]]);
            const Vec3 b = TransformPoint(matrix, mesh.positions[mesh.indices[i + 1]]);
            const Vec3 c = TransformPoint(matrix, mesh.positions[mesh.indices[i + 2]]);
            _triangles.push_back({a, b - a, c - a, node});
        }
    }
    _boxes.reserve(2 * _triangles.size() / LeafSize + 2);
    // The root must be box 0, where Walk starts. Without triangles its count of 0 would read as an
    // inner box, so Walk returns before looking at it.
    _boxes.emplace_back();
    if (!_triangles.empty()) Build(0, 0, static_cast<int>(_triangles.size()));
}

void Tracer::Build(int box, int first, int count) {
    Vec3 low(1e30f), high(-1e30f), centreLow(1e30f), centreHigh(-1e30f);
    for (int i = first; i < first + count; ++i) {
        const Triangle& t = _triangles[i];
        for (const Vec3& p : {t.a, t.a + t.ab, t.a + t.ac}) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        centreLow = glm::min(centreLow, Centre(t));
        centreHigh = glm::max(centreHigh, Centre(t));
    }
    // Boxes are reached by index throughout, since adding children may move the vector and leave a
    // reference dangling.
    _boxes[box].min = low;
    _boxes[box].max = high;
    if (count <= LeafSize) {
        _boxes[box].first = first;
        _boxes[box].count = count;
        return;
    }
    const Vec3 spread = centreHigh - centreLow;
    const int axis = spread.x > spread.y && spread.x > spread.z ? 0 : (spread.y > spread.z ? 1 : 2);
    const auto begin = _triangles.begin() + first;
    // Splits by number, not by place, so even triangles with the same centre divide evenly and the
    // recursion ends. Only this box's own range is reordered, which keeps the ranges of other
    // leaves intact.
    std::nth_element(
        begin, begin + count / 2, begin + count,
        [axis](const Triangle& l, const Triangle& r) { return Centre(l)[axis] < Centre(r)[axis]; });
    // The two children sit side by side, so that one index finds both.
    const int children = static_cast<int>(_boxes.size());
    _boxes[box].first = children;
    _boxes.emplace_back();
    _boxes.emplace_back();
    Build(children, first, count / 2);
    Build(children + 1, first + count / 2, count - count / 2);
}

template <class OnHit>
void Tracer::Walk(const Ray& ray, float& reach, OnHit onHit) const {
    if (_triangles.empty()) return;
    const Vec3 inverse = 1.0f / ray.direction;
    // Each inner box takes one entry off and puts two on, so the stack grows by one per level.
    // Halving an int's worth of triangles takes about 30 levels, well within 64.
    int stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Box& box = _boxes[stack[--depth]];
        // Tested when popped, not when pushed, so that a `reach` shortened in the meantime rules
        // the box out.
        if (!Enters(ray, inverse, box.min, box.max, reach)) continue;
        if (box.count == 0) {
            stack[depth++] = box.first;
            stack[depth++] = box.first + 1;
            continue;
        }
        for (int i = box.first; i < box.first + box.count; ++i) {
            const Triangle& t = _triangles[i];
            const auto met = Meet(ray, t.a, t.ab, t.ac);
            if (met && met->first > 0.0f && met->first < reach &&
                !onHit(t, met->first, met->second)) {
                return;
            }
        }
    }
}

std::optional<Tracer::Hit> Tracer::Nearest(const Ray& ray, float reach, bool frontOnly) const {
    std::optional<Hit> nearest;
    Walk(ray, reach, [&](const Triangle& t, float distance, bool front) {
        if (frontOnly && !front) return true;
        // Walk holds a reference to this same variable, so later boxes and triangles must be
        // nearer to count.
        reach = distance;
        nearest = Hit{distance, t.node, Normalized(Cross(t.ab, t.ac))};
        return true;
    });
    return nearest;
}

bool Tracer::Blocked(const Ray& ray, float reach) const {
    bool blocked = false;
    Walk(ray, reach, [&](const Triangle&, float, bool) {
        blocked = true;
        return false;
    });
    return blocked;
}

}  // namespace veil::bake
