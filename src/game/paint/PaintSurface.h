#pragma once

#include <memory>
#include <vector>

#include "game/paint/PaintCanvas.h"
#include "engine/core/Geometry.h"

namespace veil {

/// Where each canvas texel lies on a body at rest, so that a stamp covers a round spot of the
/// surface itself: the same size wherever the texture layout is stretched, continuous across the
/// seams of a part's layout, and never reaching another part that happens to lie beside it on
/// the canvas or in space. A part is a run of triangles joined by shared vertices.
class PaintSurface {
public:
    /// Texels beyond a part's triangles that it still owns, so that filtering at its edges
    /// picks up its paint rather than the blank canvas between parts.
    static constexpr int EdgeTexels = 2;

    /// From the rest shape and texture layout of a mesh. Empty without texture coordinates.
    explicit PaintSurface(const Geometry& rest);
    /// Shared by every body that uses the same geometry; built on first use.
    static std::shared_ptr<const PaintSurface> For(const std::shared_ptr<const Geometry>& rest);

    bool Empty() const { return _unitsPerTexel <= 0; }
    /// Rest-shape units that one texel covers along the surface.
    float UnitsPerTexel() const { return _unitsPerTexel; }
    std::size_t TriangleCount() const { return _partOfTriangle.size(); }
    /// The part of a triangle, or -1 when there is no such triangle.
    int PartOf(int triangle) const;
    /// The part that owns a texel, or -1 for blank canvas.
    int PartAt(int x, int y) const { return _part[Index(x, y)]; }

    /// The rest-shape point at the same place in `triangle` as `point` is in the posed triangle
    /// (a, b, c). None for a triangle that this surface does not have.
    std::optional<Vec3> RestPoint(int triangle, const Vec3& a, const Vec3& b, const Vec3& c,
                                  const Vec3& point) const;
    /// The texels of `part` within `radius` texels of `centre` along the rest shape, each
    /// weighted as a canvas stamp of that radius weights it, into `out`.
    void Stamp(int part, const Vec3& centre, int radius, std::vector<TexelWeight>& out) const;

private:
    static std::uint32_t Index(int x, int y) {
        return static_cast<std::uint32_t>(y) * PaintCanvas::TexSize + static_cast<std::uint32_t>(x);
    }
    void FindParts(const Geometry& rest);
    void Rasterise(const Geometry& rest);
    void GrowEdges();
    void BuildGrid();
    glm::ivec3 CellOf(const Vec3& p) const;

    std::vector<std::uint32_t> _corners;  ///< Three vertex indices a triangle.
    std::vector<Vec3> _restPositions;     ///< One a vertex.
    std::vector<int> _partOfTriangle;
    std::vector<int> _part;        ///< One a texel: its part, or -1.
    std::vector<Vec3> _texelRest;  ///< One a texel: where it lies at rest.
    float _unitsPerTexel = 0;

    // Texels bucketed by rest position: cell i's texels are _cellTexels[_cellStart[i] ..
    // _cellStart[i + 1]).
    Vec3 _gridOrigin;
    float _cellSize = 1;
    glm::ivec3 _gridSize{0};
    std::vector<std::uint32_t> _cellStart;
    std::vector<std::uint32_t> _cellTexels;
};

}  // namespace veil
