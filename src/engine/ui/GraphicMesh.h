#pragma once

#include <span>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace veil {

/// Gathers a canvas's triangles into a DrawList, starting a new batch whenever the texture or
/// the mask changes.
class GraphicMesh {
public:
    GraphicMesh(DrawList& list, bool overlay) : _list(list), _overlay(overlay) {}

    /// Points are in the element's own space; `matrix` takes them to the output's.
    void SetMatrix(const Mat4& matrix) { _matrix = matrix; }
    const Mat4& Matrix() const { return _matrix; }
    void SetMask(std::optional<DrawList::Mask> mask) { _mask = std::move(mask); }
    const std::optional<DrawList::Mask>& CurrentMask() const { return _mask; }
    bool Overlay() const { return _overlay; }

    /// A rectangle in the element's space, with the part of the texture it shows, in 0..1.
    void Quad(const std::shared_ptr<const Texture>& texture, const Rect& rect, const Rect& uv,
              Color32 color);
    /// A quad given in output coordinates already.
    void OutputQuad(const std::shared_ptr<const Texture>& texture, const Rect& rect, const Rect& uv,
                    Color32 color);
    /// A triangle fan about the first point.
    void Fan(const std::shared_ptr<const Texture>& texture, std::span<const Vec2> points,
             std::span<const Vec2> uvs, Color32 color);

private:
    DrawList::Vertex Output(const Vec2& point, const Vec2& uv, Color32 color) const;
    void Use(const std::shared_ptr<const Texture>& texture);

    DrawList& _list;
    bool _overlay;
    Mat4 _matrix;
    std::optional<DrawList::Mask> _mask;
};

}  // namespace veil
