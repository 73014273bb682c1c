/*
 * Builds the vertices and triangles of solids and flat pieces. Boxes, sheets, rims, turned
 * profiles and tubes are all grids: AddGrid walks rows and columns, asks a function for each
 * vertex and joins it to those before it. Flat polygons go through AddFace, which relies on
 * Triangulate. Both leave the winding to AddTriangle, which reads the normals, so vertices must be
 * in the mesh before their triangles. Append merges finished meshes under a matrix.
 */
#include "bake/model/Solids.h"

#include "bake/model/Outline.h"

namespace veil::bake {
namespace {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

void AddVertex(Mesh& mesh, const Vertex& vertex) {
    mesh.positions.push_back(vertex.position);
    mesh.normals.push_back(vertex.normal);
    mesh.uvs.push_back(vertex.uv);
}

/// Winds the triangle to face the way its normals do, and drops it if it has no area.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::vector<Vec3>& p = mesh.positions;
    const Vec3 face = Cross(p[b] - p[a], p[c] - p[a]);
    // The length of the cross product is twice the area. Grids do produce such triangles, at poles
    // and where two stations share a point.
    if (Length(face) < 1e-6f) return;
    // Callers can therefore pass the corners in either order, as long as the normals point
    // outwards.
    if (Dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Adds rows * columns vertices and up to two triangles for each cell between them. A vertex is
// joined to the one on its left and the two next to those in the row before, so the first row and
// column only add vertices. A surface that closes on itself needs its first column again as its
// last.
template <class VertexAt>
void AddGrid(Mesh& mesh, std::uint32_t columns, std::uint32_t rows, VertexAt vertexAt) {
    for (std::uint32_t row = 0; row < rows; ++row) {
        for (std::uint32_t column = 0; column < columns; ++column) {
            const std::uint32_t i = mesh.positions.size();
            AddVertex(mesh, vertexAt(column, row));
            if (row == 0 || column == 0) continue;
            AddTriangle(mesh, i, i - 1, i - columns - 1);
            AddTriangle(mesh, i, i - columns - 1, i - columns);
        }
    }
}

// `facing` is the z of the normal, -1 or 1. The polygon must run counter-clockwise for
// Triangulate, whichever way the face looks.
void AddFace(Mesh& mesh, const std::vector<Vec3>& polygon, float z, float facing) {
    const std::uint32_t first = mesh.positions.size();
    for (const Vec3& p : polygon) AddVertex(mesh, {{p.x, p.y, z}, {0, 0, facing}, {p.x, p.y}});
    const std::vector<std::uint32_t> indices = Triangulate(polygon);
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        AddTriangle(mesh, first + indices[i], first + indices[i + 1], first + indices[i + 2]);
    }
}

/// Where a side of a box is cut: through its two rounded ends, and evenly between them.
std::vector<float> Cuts(float length, float radius, float cell) {
    const float flat = length / 2 - radius;
    const int cells = std::max(1, CeilToInt(2 * flat / cell));
    std::vector<float> cuts;
    for (int i = 0; i <= cells; ++i) cuts.push_back(flat * (2.0f * i / cells - 1));
    const auto cutEnds = [&](float share) {
        cuts.insert(cuts.begin(), -flat - radius * share);
        cuts.push_back(flat + radius * share);
    };
    // RoundedBox turns a cut at this share of the radius into a normal tilted by 22.5 degrees,
    // halfway to the 45 degrees at the edge. Smaller radii do without it.
    if (radius > 1) cutEnds(std::tan(Pi / 8));
    if (radius > 0) cutEnds(1);
    return cuts;
}

}  // namespace

// Lays a grid on each face of the plain box, then pulls each point to `radius` away from the
// nearest point of an inner core. Neighbouring faces meet at the middle of the rounded edge with
// equal positions and normals, so no seam shows although they share no vertices.
Mesh RoundedBox(const Vec3& size, float radius, float cell) {
    // A larger radius would make the core negative and turn the bounds of the clamp round.
    radius = std::min({radius, size.x / 2, size.y / 2, size.z / 2});
    const Vec3 core = size / 2.0f - radius;
    Mesh mesh;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const int u = axis == 0 ? 2 : 0;
        const int v = axis == 1 ? 2 : 1;
        const std::vector<float> us = Cuts(size[u], radius, cell);
        const std::vector<float> vs = Cuts(size[v], radius, cell);
        Vec3 outward;
        outward[axis] = face % 2 ? 1 : -1;
        AddGrid(mesh, us.size(), vs.size(), [&](int column, int row) {
            Vec3 p = outward * size / 2.0f;
            p[u] = us[column];
            p[v] = vs[row];
            const Vec3 inner = glm::clamp(p, -core, core);
            // Without a radius the point lies on the core itself, and the zero difference would
            // have no direction.
            const Vec3 normal = radius > 0 ? glm::normalize(p - inner) : outward;
            return Vertex{inner + normal * radius, normal, {p[u], p[v]}};
        });
    }
    return mesh;
}

Mesh Sheet(const Vec2& size, float cell) {
    const std::vector<float> xs = Cuts(size.x, 0, cell);
    const std::vector<float> ys = Cuts(size.y, 0, cell);
    Mesh mesh;
    AddGrid(mesh, xs.size(), ys.size(), [&](int column, int row) {
        const Vec2 p(xs[column], ys[row]);
        // Texture coordinates start at 0 in the lower corner, while the positions are centred.
        return Vertex{{p, 0}, -Axis::Forward, p + size / 2.0f};
    });
    return mesh;
}

Mesh Patch(const std::vector<Vec3>& polygon) {
    Mesh mesh;
    AddFace(mesh, CounterClockwise(polygon), 0, -1);
    return mesh;
}

// Consists of two flat faces and a rim round them. With a bevel the faces shrink to `inset` and
// the rim slopes in to meet them.
Mesh Slab(const std::vector<Vec3>& polygon, float depth, float bevel) {
    // At half the depth the two slopes meet in the middle; more would make them cross.
    bevel = std::min(bevel, depth / 2);
    const std::vector<Vec3> outline = CounterClockwise(polygon);
    const std::size_t n = outline.size();
    std::vector<Vec3> inset;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 in = Normalized(outline[i] - outline[(i + n - 1) % n]);
        const Vec3 along = Normalized(in + Normalized(outline[(i + 1) % n] - outline[i]));
        // Moves the corner inwards along its bisector, far enough that both sides shift by
        // `bevel`. At a right angle the dot product is 0.71, so the corner moves 1.41 times the
        // bevel. The floor of 0.5 stops sharp tips from moving more than twice the bevel.
        inset.push_back(outline[i] +
                        Vec3(-along.y, along.x, 0) * bevel / std::max(0.5f, Dot(in, along)));
    }
    Mesh mesh;
    AddFace(mesh, inset, -depth / 2, -1);
    AddFace(mesh, inset, depth / 2, 1);
    const std::vector<Station> rim = Stations(outline, true);
    // Depth 4 with bevel 1 puts the rows at z -2, -1, 1 and 2. The outer two lie on the inset with
    // the normals of the faces, so the shading runs smoothly over the bevel.
    const int rows = bevel > 0 ? 4 : 2;
    AddGrid(mesh, rim.size(), rows, [&](int column, int row) {
        const Station& s = rim[column];
        const Vec3 side(0, 0, row < rows / 2 ? -1 : 1);
        const bool onFace = bevel > 0 && (row == 0 || row == 3);
        // A column isn't the index of a corner, because sharp corners have two stations. Stations
        // passes points on unchanged, so an exact search finds the corner.
        const Vec3 p = onFace ? inset[std::ranges::find(outline, s.point) - outline.begin()] +
                                    side * (depth / 2)
                              : s.point + side * (depth / 2 - bevel);
        return Vertex{p, onFace ? side : s.normal, {s.along, p.z}};
    });
    return mesh;
}

// Turns the profile about the y axis, from +x towards +z. Normals lie on the right of the profile,
// so it has to run from bottom to top on the outside for them to point outwards.
Mesh Lathe(const std::vector<Vec3>& profile, int sides, float degrees) {
    const bool closed = Distance(profile.front(), profile.back()) < 1e-4f;
    const std::vector<Station> stations =
        Stations({profile.begin(), profile.end() - (closed ? 1 : 0)}, closed);
    const float widest = std::ranges::max(profile, {}, [](const Vec3& p) { return p.x; }).x;
    Mesh mesh;
    AddGrid(mesh, sides + 1, stations.size(), [&](int column, int row) {
        const Station& s = stations[row];
        const float angle = degrees * Deg2Rad * column / sides;
        const auto turned = [&](const Vec3& v) {
            return Vec3(v.x * std::cos(angle), v.y, v.x * std::sin(angle));
        };
        // On the axis all columns share one point. Turned normals would fan out there and show as
        // a star, so a nearly flat end gets one straight normal, while the tip of a steep cone
        // keeps its own.
        const bool pole = s.point.x < 1e-4f && std::abs(s.normal.y) > 0.9f;
        const Vec3 normal = pole ? Axis::Up * glm::sign(s.normal.y) : turned(s.normal);
        // Measured at the widest point, so the texture keeps its scale there and is squeezed where
        // the profile is narrower.
        return Vertex{turned(s.point), normal, {angle * widest, s.along}};
    });
    return mesh;
}

// Sweeps a circle along the path and closes both ends with domes. The path needs some length, as
// the radius is blended by the share of it covered.
Mesh Tube(const std::vector<Vec3>& path, float firstRadius, float lastRadius, int sides) {
    struct Ring {
        Vec3 center;
        Quat frame;
        float radius;
        float along;
        float tilt = 0;  ///< Radians by which the ring closes towards an end.
    };
    const int n = path.size();
    std::vector<Ring> rings;
    Quat frame;
    float along = 0;
    for (int i = 0; i < n; ++i) {
        const Vec3 in = path[i] - path[std::max(i - 1, 0)];
        const Vec3 out = path[std::min(i + 1, n - 1)] - path[i];
        // Each frame is the one before, turned just enough to face along the path, so the tube
        // doesn't twist at bends. At an inner point it faces halfway between both sides.
        frame = FromToRotation(frame * Axis::Forward, Normalized(in) + Normalized(out)) * frame;
        along += Length(in);
        rings.push_back({path[i], frame, 0, along});
    }
    // Needs the whole length, which is known only after the first loop.
    for (Ring& ring : rings) ring.radius = Lerp(firstRadius, lastRadius, ring.along / along);
    const int endSteps = std::max(1, sides / 4);
    // Adds copies of the end rings outside them, each tilted further, up to 90 degrees, where the
    // ring shrinks to a point. With 8 sides there are 2 steps, at 45 and 90 degrees.
    for (int step = 1; step <= endSteps; ++step) {
        rings.push_back(Ring(rings.back()));
        rings.insert(rings.begin(), Ring(rings.front()));
        rings.back().tilt = Pi / 2 * step / endSteps;
        rings.front().tilt = -rings.back().tilt;
    }
    Mesh mesh;
    AddGrid(mesh, sides + 1, rings.size(), [&](int column, int row) {
        const Ring& ring = rings[row];
        const float angle = 2 * Pi * column / sides;
        const Vec2 around = Vec2(std::cos(angle), std::sin(angle)) * std::cos(ring.tilt);
        const Vec3 normal = ring.frame * Vec3(around, std::sin(ring.tilt));
        return Vertex{ring.center + normal * ring.radius,
                      normal,
                      {angle * firstRadius, ring.along + ring.tilt * ring.radius}};
    });
    return mesh;
}

// Copies positions, normals, texture coordinates and indices; shade, joints, weights and material
// of `part` are left out. The matrix must be invertible, so no scale may be 0.
void Append(Mesh& mesh, const Mesh& part, const Mat4& matrix) {
    const std::uint32_t first = mesh.positions.size();
    // The inverse transpose keeps normals at right angles to the surface when the scale differs
    // between axes.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (const Vec3& p : part.positions) mesh.positions.push_back(TransformPoint(matrix, p));
    for (const Vec3& n : part.normals) mesh.normals.push_back(Normalized(forNormals * n));
    mesh.uvs.insert(mesh.uvs.end(), part.uvs.begin(), part.uvs.end());
    // A mirroring matrix turns triangles inside out, so their last two corners are swapped: 0, 2,
    // 1 instead of 0, 1, 2.
    const int second = glm::determinant(forNormals) < 0 ? 2 : 1;
    for (std::size_t i = 0; i < part.indices.size(); i += 3) {
        for (int k : {0, second, 3 - second}) mesh.indices.push_back(first + part.indices[i + k]);
    }
}

}  // namespace veil::bake
