#include "engine/render/TrailRenderer.h"

#include "engine/render/FrameBuilder.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

struct RibbonPoint {
    Vec3 position;
    float width;
    Color32 color;
    float u;  ///< 0 at the head, 1 at the tail.
};

void AddTriangle(DrawList& out, const DrawList::Vertex& a, const DrawList::Vertex& b,
                 const DrawList::Vertex& c) {
    out.vertices.push_back(a);
    out.vertices.push_back(b);
    out.vertices.push_back(c);
}

/// A half disc of `steps` extra vertices round an end, bulging along `outward`.
void AddCap(DrawList& out, const RibbonPoint& end, const Vec3& side, const Vec3& outward,
            int steps) {
    if (steps <= 0 || end.width <= 0) return;
    const DrawList::Vertex center{end.position, {end.u, 0.5f}, end.color};
    DrawList::Vertex previous{end.position + side, {end.u, 1}, end.color};
    for (int k = 1; k <= steps + 1; ++k) {
        const float angle = Pi * static_cast<float>(k) / static_cast<float>(steps + 1);
        const Vec3 offset = side * std::cos(angle) + outward * (Length(side) * std::sin(angle));
        const DrawList::Vertex next{
            end.position + offset, {end.u, 0.5f + 0.5f * std::cos(angle)}, end.color};
        AddTriangle(out, center, previous, next);
        previous = next;
    }
}

/// A strip through the points, turned about its own line to face the eye. Where the line passes
/// the eye closer than the strip is wide, the eye would look along the strip's edge and see it as
/// a sliver across the whole picture, so there it is never wider than its distance from the eye.
void BuildRibbon(const std::vector<RibbonPoint>& points, const Vec3& eye, int capVertices,
                 DrawList& out) {
    if (points.size() < 2) return;
    std::vector<Vec3> sides(points.size());
    float reach = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3 along = Normalized(points[std::min(i + 1, points.size() - 1)].position -
                                      points[i == 0 ? 0 : i - 1].position);
        // Its length is how far the eye is from the line through this point.
        Vec3 side = Cross(along, eye - points[i].position);
        if (along != Vec3{} || i == 0) {
            reach = Length(side);
            side = Normalized(side);
        } else {
            side = Normalized(sides[i - 1]);
        }
        sides[i] = side * std::min(points[i].width * 0.5f, reach * 0.5f);
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const RibbonPoint& a = points[i];
        const RibbonPoint& b = points[i + 1];
        const DrawList::Vertex a0{a.position - sides[i], {a.u, 0}, a.color};
        const DrawList::Vertex a1{a.position + sides[i], {a.u, 1}, a.color};
        const DrawList::Vertex b0{b.position - sides[i + 1], {b.u, 0}, b.color};
        const DrawList::Vertex b1{b.position + sides[i + 1], {b.u, 1}, b.color};
        AddTriangle(out, a0, b0, b1);
        AddTriangle(out, a0, b1, a1);
    }
    const Vec3 headOut = Normalized(points[0].position - points[1].position);
    const Vec3 tailOut = Normalized(points.back().position - points[points.size() - 2].position);
    AddCap(out, points.front(), sides.front(), headOut, capVertices);
    AddCap(out, points.back(), -sides.back(), tailOut, capVertices);
}

}  // namespace

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    _lastMoveTime = Time().now;
}

void TrailRenderer::Sample(double now) {
    while (!_points.empty() && now - _points.front().time >= time) _points.pop_front();
    const Vec3 here = Owner().Position();
    if (!emitting) return;
    if (_points.empty() || Distance(_points.back().position, here) >= minVertexDistance) {
        _points.push_back({here, now});
        _lastMoveTime = now;
    }
    if (autodestruct && _points.size() <= 1 && now - _lastMoveTime >= time) Owner().Destroy();
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds bounds = Bounds::Around(Owner().Position());
    for (const Point& point : _points) bounds.Enclose(point.position);
    return bounds.Grown(std::max(startWidth, endWidth));
}

void TrailRenderer::AddTo(FrameBuilder& builder) {
    if (_points.empty() || time <= 0) return;
    const double now = Time().now;
    std::vector<RibbonPoint> ribbon;
    ribbon.reserve(_points.size() + 1);
    const auto add = [&](const Vec3& position, double born) {
        const float age = Clamp01(static_cast<float>((now - born) / time));
        ribbon.push_back({position, Lerp(startWidth, endWidth, age),
                          Lerp(startColor, endColor, age).ToBytes(), age});
    };
    // Newest first, from where the object is now.
    const Vec3 head = Owner().Position();
    if (Distance(head, _points.back().position) > 1e-4f) add(head, now);
    for (auto point = _points.rbegin(); point != _points.rend(); ++point) {
        add(point->position, point->time);
    }
    builder.AddFacing(*this, WorldBounds(),
                      [ribbon = std::move(ribbon), caps = numCapVertices](
                          const Vec3& eye, const Vec3&, const Vec3&, DrawList& out) {
                          BuildRibbon(ribbon, eye, caps, out);
                      });
}

void TrailRenderer::CopyTo(Object& copy) const {
    auto& made = copy.Add<TrailRenderer>();
    made.time = time;
    made.startWidth = startWidth;
    made.endWidth = endWidth;
    made.startColor = startColor;
    made.endColor = endColor;
    made.numCapVertices = numCapVertices;
    made.minVertexDistance = minVertexDistance;
    made.emitting = emitting;
    made.autodestruct = autodestruct;
    CopyRendererTo(made);
}

}  // namespace veil
