/*
 * Turns quads and fans into plain triangle vertices, grouped in batches that share a texture and a
 * mask. Quad and OutputQuad both end in Fan, which has Use pick or open the batch, passes points
 * through the current matrix in Output, and then updates the batch's vertex count.
 */
#include "engine/ui/GraphicMesh.h"

namespace veil {

DrawList::Vertex GraphicMesh::Output(const Vec2& point, const Vec2& uv, Color32 color) const {
    Vec3 position = TransformPoint(_matrix, Vec3(point, 0));
    if (_overlay) position.z = 0;
    return {position, uv, color};
}

void GraphicMesh::Use(const std::shared_ptr<const Texture>& texture) {
    if (!_list.batches.empty()) {
        DrawList::Batch& last = _list.batches.back();
        if (last.texture == texture && last.mask == _mask) return;
        if (last.vertexCount == 0) {
            last.texture = texture;
            last.mask = _mask;
            return;
        }
    }
    _list.batches.push_back({texture, _mask, static_cast<std::uint32_t>(_list.vertices.size()), 0});
}

void GraphicMesh::Quad(const std::shared_ptr<const Texture>& texture, const Rect& rect,
                       const Rect& uv, Color32 color) {
    const std::array<Vec2, 4> points = {rect.min, Vec2(rect.max.x, rect.min.y), rect.max,
                                        Vec2(rect.min.x, rect.max.y)};
    const std::array<Vec2, 4> uvs = {uv.min, Vec2(uv.max.x, uv.min.y), uv.max,
                                     Vec2(uv.min.x, uv.max.y)};
    Fan(texture, points, uvs, color);
}

void GraphicMesh::OutputQuad(const std::shared_ptr<const Texture>& texture, const Rect& rect,
                             const Rect& uv, Color32 color) {
    // The points are in output space already, so the matrix is set to identity for this call and
    // put back afterwards for the element's next shapes.
    const Mat4 kept = std::exchange(_matrix, Mat4(1));
    Quad(texture, rect, uv, color);
    _matrix = kept;
}

void GraphicMesh::Fan(const std::shared_ptr<const Texture>& texture, std::span<const Vec2> points,
                      std::span<const Vec2> uvs, Color32 color) {
    // Returns before Use, so an invisible shape does not split a batch. Otherwise n points give n
    // - 2 triangles, six vertices for a quad; `uvs` must be at least as long as `points`.
    if (points.size() < 3 || color.a == 0) return;
    Use(texture);
    const DrawList::Vertex centre = Output(points[0], uvs[0], color);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        _list.vertices.push_back(centre);
        _list.vertices.push_back(Output(points[i], uvs[i], color));
        _list.vertices.push_back(Output(points[i + 1], uvs[i + 1], color));
    }
    _list.batches.back().vertexCount =
        static_cast<std::uint32_t>(_list.vertices.size()) - _list.batches.back().firstVertex;
}

}  // namespace veil
