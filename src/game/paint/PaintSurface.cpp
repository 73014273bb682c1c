/*
 * Maps the covered texels of the canvas to a part of the mesh and a point on its rest shape, then
 * finds the texels near such a point. The constructor needs its steps in order: FindParts labels
 * triangles, Rasterise gives texels those labels and rest points, GrowEdges widens each part, and
 * BuildGrid sorts the result into cells. RestPoint turns a spot on a posed triangle into a rest
 * point, and Stamp takes such a point with the part from PartOf. The tables do not change after
 * construction.
 */
#include "game/paint/PaintSurface.h"

#include <map>
#include <numeric>

namespace veil {

namespace {

constexpr int Size = PaintCanvas::TexSize;
/// Texels along the side of a cell of the rest-position grid; a stamp looks at the cells that
/// its ball touches.
constexpr float CellTexels = 16;

// Each step links a vertex to its grandparent, which shortens later walks: in the chain 3 -> 2 ->
// 1 -> 0, looking up 3 visits 1 and then 0, and leaves 3 linked to 1.
std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

/// Twice the signed area of (a, b, p): positive when p is left of a -> b.
float Edge(const Vec2& a, const Vec2& b, const Vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// Every early return leaves _unitsPerTexel at 0, so the surface is Empty and Stamp yields nothing.
PaintSurface::PaintSurface(const Geometry& rest) {
    const std::size_t vertices = rest.positions.size();
    if (rest.uvs.size() != vertices || rest.indices.size() < 3) return;
    // Later steps index the positions and the layout with these values unchecked, so one bad index
    // rejects the whole mesh.
    for (std::uint32_t index : rest.indices) {
        if (index >= vertices) return;
    }
    _corners.assign(rest.indices.begin(), rest.indices.end() - rest.indices.size() % 3);
    _restPositions = rest.positions;
    FindParts(rest);
    Rasterise(rest);
    if (Empty()) return;
    // Must come before the grid, or the grown texels would be in no cell and no stamp would reach
    // them.
    GrowEdges();
    BuildGrid();
}

std::shared_ptr<const PaintSurface> PaintSurface::For(const std::shared_ptr<const Geometry>& rest) {
    if (!rest) return nullptr;
    // Weak keys, so that a geometry's address is never mistaken for a later one's. Main thread.
    static std::map<std::weak_ptr<const Geometry>, std::weak_ptr<const PaintSurface>,
                    std::owner_less<>>
        built;
    if (const auto known = built.find(rest); known != built.end()) {
        if (auto surface = known->second.lock()) return surface;
    }
    std::erase_if(built, [](const auto& entry) { return entry.second.expired(); });
    auto surface = std::make_shared<const PaintSurface>(*rest);
    // The map owns neither side: once the last holder of the surface lets go, the next call builds
    // it again. Geometry edited in place still finds its old surface while that lives.
    built[rest] = surface;
    return surface;
}

int PaintSurface::PartOf(int triangle) const {
    if (triangle < 0 || static_cast<std::size_t>(triangle) >= _partOfTriangle.size()) return -1;
    return _partOfTriangle[static_cast<std::size_t>(triangle)];
}

// A union-find over vertex indices: triangles (0, 1, 2) and (2, 3, 4) share vertex 2 and become
// part 0, while (5, 6, 7) becomes part 1. Equal positions under different indices do not join.
void PaintSurface::FindParts(const Geometry& rest) {
    std::vector<std::uint32_t> parent(rest.positions.size());
    std::iota(parent.begin(), parent.end(), 0u);
    for (std::size_t i = 0; i + 2 < _corners.size(); i += 3) {
        const std::uint32_t a = Root(parent, _corners[i]);
        parent[Root(parent, _corners[i + 1])] = a;
        parent[Root(parent, _corners[i + 2])] = a;
    }
    std::vector<int> partOfRoot(rest.positions.size(), -1);
    int parts = 0;
    _partOfTriangle.resize(_corners.size() / 3);
    for (std::size_t t = 0; t < _partOfTriangle.size(); ++t) {
        int& part = partOfRoot[Root(parent, _corners[t * 3])];
        if (part < 0) part = parts++;
        _partOfTriangle[t] = part;
    }
}

// Each texel whose centre lies in a triangle's layout takes that triangle's part and the rest
// point under its centre.
void PaintSurface::Rasterise(const Geometry& rest) {
    _part.assign(static_cast<std::size_t>(Size) * Size, -1);
    _texelRest.assign(_part.size(), Vec3{});
    double area = 0;
    std::size_t covered = 0;
    for (std::size_t t = 0; t < _partOfTriangle.size(); ++t) {
        const std::uint32_t* corner = &_corners[t * 3];
        const Vec3 &pa = rest.positions[corner[0]], &pb = rest.positions[corner[1]],
                   &pc = rest.positions[corner[2]];
        area += Length(Cross(pb - pa, pc - pa)) / 2;
        const Vec2 a = rest.uvs[corner[0]] * float(Size), b = rest.uvs[corner[1]] * float(Size),
                   c = rest.uvs[corner[2]] * float(Size);
        const float whole = Edge(a, b, c);
        if (std::abs(whole) < 1e-12f) continue;
        const Vec2 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
        const int x0 = std::max(0, FloorToInt(low.x)), x1 = std::min(Size - 1, CeilToInt(high.x));
        const int y0 = std::max(0, FloorToInt(low.y)), y1 = std::min(Size - 1, CeilToInt(high.y));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
                // `whole` carries the sign of the winding, so dividing by it makes the weights of
                // inner points positive for mirrored layouts too.
                const float wa = Edge(b, c, p) / whole, wb = Edge(c, a, p) / whole;
                const float wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const std::uint32_t i = Index(x, y);
                // The first triangle to reach a texel keeps it, so a texel on a shared edge is
                // counted once.
                if (_part[i] >= 0) continue;
                _part[i] = _partOfTriangle[t];
                _texelRest[i] = pa * wa + pb * wb + pc * wc;
                ++covered;
            }
        }
    }
    if (covered > 0 && area > 0) {
        // The side of an average texel's square on the surface: an area of 4 over 40000 texels
        // gives 0.01. With no texel covered it stays 0, which is what Empty tests.
        _unitsPerTexel = static_cast<float>(std::sqrt(area / static_cast<double>(covered)));
    }
}

// A texel next to a part's edge takes the part of a neighbour, a ring at a time.
void PaintSurface::GrowEdges() {
    for (int ring = 0; ring < EdgeTexels; ++ring) {
        // Neighbours are judged by this copy; reading _part instead would let one ring spread
        // right across the row as the scan goes on.
        const std::vector<int> before = _part;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const std::uint32_t i = Index(x, y);
                if (before[i] >= 0) continue;
                for (int dy = -1; dy <= 1 && _part[i] < 0; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= Size || ny >= Size) continue;
                        const std::uint32_t n = Index(nx, ny);
                        if (before[n] < 0) continue;
                        _part[i] = before[n];
                        _texelRest[i] = _texelRest[n];
                        break;
                    }
                }
            }
        }
    }
}

glm::ivec3 PaintSurface::CellOf(const Vec3& p) const {
    const glm::ivec3 cell = glm::ivec3(glm::floor((p - _gridOrigin) / _cellSize));
    // Points outside the grid go to its border cells, so that Stamp can look up the corners of a
    // box that reaches beyond it.
    return glm::clamp(cell, glm::ivec3(0), _gridSize - 1);
}

void PaintSurface::BuildGrid() {
    Vec3 low{1e30f}, high{-1e30f};
    for (std::size_t i = 0; i < _part.size(); ++i) {
        if (_part[i] < 0) continue;
        low = glm::min(low, _texelRest[i]);
        high = glm::max(high, _texelRest[i]);
    }
    _cellSize = CellTexels * _unitsPerTexel;
    _gridOrigin = low;
    _gridSize = glm::max(glm::ivec3(glm::floor((high - low) / _cellSize)) + 1, glm::ivec3(1));
    const auto cellIndex = [&](const glm::ivec3& c) {
        return static_cast<std::size_t>((c.z * _gridSize.y + c.y) * _gridSize.x + c.x);
    };
    const std::size_t cells = static_cast<std::size_t>(_gridSize.x) * _gridSize.y * _gridSize.z;
    _cellStart.assign(cells + 1, 0);
    for (std::size_t i = 0; i < _part.size(); ++i) {
        // Counted one slot late, so that the running sum turns counts into starts: cells with 2, 0
        // and 3 texels give 0, 2, 2, 5.
        if (_part[i] >= 0) ++_cellStart[cellIndex(CellOf(_texelRest[i])) + 1];
    }
    std::partial_sum(_cellStart.begin(), _cellStart.end(), _cellStart.begin());
    _cellTexels.resize(_cellStart.back());
    std::vector<std::uint32_t> next(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < _part.size(); ++i) {
        if (_part[i] >= 0) {
            _cellTexels[next[cellIndex(CellOf(_texelRest[i]))]++] = static_cast<std::uint32_t>(i);
        }
    }
}

std::optional<Vec3> PaintSurface::RestPoint(int triangle, const Vec3& a, const Vec3& b,
                                            const Vec3& c, const Vec3& point) const {
    if (PartOf(triangle) < 0) return std::nullopt;
    const std::uint32_t* corner = &_corners[static_cast<std::size_t>(triangle) * 3];
    const Vec3 ab = b - a, ac = c - a, ap = point - a;
    const float d00 = Dot(ab, ab), d01 = Dot(ab, ac), d11 = Dot(ac, ac);
    const float d20 = Dot(ap, ab), d21 = Dot(ap, ac);
    const float denominator = d00 * d11 - d01 * d01;
    float v = 0, w = 0;
    // A posed triangle without area falls back to its first corner.
    if (std::abs(denominator) > 1e-20f) {
        v = Clamp01((d11 * d20 - d01 * d21) / denominator);
        w = Clamp01((d00 * d21 - d01 * d20) / denominator);
        // Pulls a point beyond the edge opposite the first corner back onto it: 0.8 and 0.4 become
        // 2/3 and 1/3.
        if (v + w > 1) {
            const float scale = 1 / (v + w);
            v *= scale, w *= scale;
        }
    }
    return _restPositions[corner[0]] * (1 - v - w) + _restPositions[corner[1]] * v +
           _restPositions[corner[2]] * w;
}

void PaintSurface::Stamp(int part, const Vec3& centre, int radius,
                         std::vector<TexelWeight>& out) const {
    out.clear();
    // A radius of 0 gives nothing here, whereas PaintCanvas::StampAtUV paints one texel.
    if (Empty() || part < 0 || radius <= 0) return;
    const float r = static_cast<float>(radius);
    const float reach = r * _unitsPerTexel;
    // A radius of 16 texels reaches one cell, so the box spans at most three cells along each
    // axis.
    const glm::ivec3 low = CellOf(centre - Vec3(reach)), high = CellOf(centre + Vec3(reach));
    const float toTexels = 1 / _unitsPerTexel;
    for (int z = low.z; z <= high.z; ++z) {
        for (int y = low.y; y <= high.y; ++y) {
            const std::size_t row = static_cast<std::size_t>((z * _gridSize.y + y) * _gridSize.x);
            for (std::size_t cell = row + low.x; cell <= row + high.x; ++cell) {
                for (std::uint32_t k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
                    const std::uint32_t texel = _cellTexels[k];
                    if (_part[texel] != part) continue;
                    const float d2 = LengthSquared(_texelRest[texel] - centre);
                    if (d2 > reach * reach) continue;
                    // The distance goes back to texels because Falloff compares it with `r`. Each
                    // texel sits in one cell, so it is listed at most once and Blend does not
                    // paint it twice.
                    out.push_back({texel, PaintCanvas::Falloff(std::sqrt(d2) * toTexels, r)});
                }
            }
        }
    }
}

}  // namespace veil
