/*
 * Builds indexed triangle shapes around the origin, each with one normal and one texture
 * coordinate per position. Triangles run clockwise as seen from outside, which makes the cross
 * product of their edges agree with the stored normals. Vertices are shared within a smooth
 * surface but repeated where the normal or the texture coordinate has to jump, as at cube edges,
 * cap rims and the seam round a sphere or tube.
 */
#include "engine/render/Primitives.h"

namespace veil::Primitives {

namespace {

/// Adds a quad a..d, turning clockwise as seen from its front.
void AddQuad(Geometry& g, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
             const Vec3& normal) {
    // Taken before the corners are added, so that the indices 0 to 3 below land on this quad's own
    // vertices.
    const auto first = static_cast<std::uint32_t>(g.positions.size());
    for (const Vec3& p : {a, b, c, d}) {
        g.positions.push_back(p);
        g.normals.push_back(normal);
    }
    // Matches the corner order: a is the texture's (0, 0), b lies along v from it, c is opposite
    // and d lies along u.
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) g.uvs.push_back(uv);
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.indices.push_back(first + i);
}

}  // namespace

Geometry Cube(const Vec3& size) {
    Geometry g;
    const Vec3 h = size * 0.5f;
    // For each face: its normal and the two axes that span it, so that the front faces out.
    const struct {
        Vec3 normal, u, v;
    } faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    // In each table row v cross u gives the normal, and a new row must keep this or its face turns
    // inward. For a size of (2, 1, 1), the first face has its centre at z -0.5 and its first
    // corner at (-1, -0.5, -0.5). Six faces make 24 vertices and 36 indices.
    for (const auto& f : faces) {
        const Vec3 c = f.normal * h;
        const Vec3 u = f.u * h;
        const Vec3 v = f.v * h;
        AddQuad(g, c - u - v, c - u + v, c + u + v, c + u - v, f.normal);
    }
    return g;
}

Geometry Sphere(float radius, int segments, int rings) {
    Geometry g;
    // Fewer than 3 segments or 2 rings would enclose no volume, so smaller requests are raised.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * Pi;  // From the bottom pole.
        // The last column repeats the first one's place with u at 1 instead of 0; without it the
        // final segment would run the whole texture backwards. The defaults of 24 and 16 give 25
        // times 17, or 425 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float turn = u * 2 * Pi;
            const Vec3 n{std::sin(polar) * std::sin(turn), -std::cos(polar),
                         std::sin(polar) * std::cos(turn)};
            g.positions.push_back(n * radius);
            g.normals.push_back(n);
            g.uvs.emplace_back(u, v);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // Here b is above a and d is the next one round. At the poles a whole row meets in one
            // point, so one of the two triangles there has practically no area.
            const std::uint32_t a = r * row + s, b = a + row, c = b + 1, d = a + 1;
            for (const std::uint32_t i : {a, c, b, a, d, c}) g.indices.push_back(i);
        }
    }
    return g;
}

Geometry Plane(float size, int cells) {
    Geometry g;
    cells = std::max(cells, 1);
    // A size of 10 in 2 cells gives a step of 5 from -5, so the lines lie at -5, 0 and 5, with 9
    // vertices and 8 triangles.
    const float step = size / static_cast<float>(cells);
    const float start = -size * 0.5f;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            g.positions.emplace_back(start + step * static_cast<float>(x), 0,
                                     start + step * static_cast<float>(z));
            g.normals.push_back(Axis::Up);
            g.uvs.emplace_back(static_cast<float>(x) / static_cast<float>(cells),
                               static_cast<float>(z) / static_cast<float>(cells));
        }
    }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            const std::uint32_t a = z * row + x, b = a + row, c = b + 1, d = a + 1;
            // The second axis is z here, not up, so the order differs from the sphere's to make
            // the front face up.
            for (const std::uint32_t i : {a, b, c, a, c, d}) g.indices.push_back(i);
        }
    }
    return g;
}

Geometry Cylinder(float radius, float height, int segments, int rings) {
    Geometry g;
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{std::sin(u * 2 * Pi), 0, std::cos(u * 2 * Pi)};
            // The height runs from minus half at v 0 to plus half at v 1, while the normal stays
            // level.
            g.positions.push_back(n * radius + Vec3(0, (v - 0.5f) * height, 0));
            g.normals.push_back(n);
            g.uvs.emplace_back(u, v);
        }
    }
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + row, c = b + 1, d = a + 1;
            for (const std::uint32_t i : {a, c, b, a, d, c}) g.indices.push_back(i);
        }
    }
    // Caps get their own centre and rim, because the side's rim vertices have outward normals that
    // would shade the flat ends as round.
    for (const float side : {-1.0f, 1.0f}) {
        const auto center = static_cast<std::uint32_t>(g.positions.size());
        const Vec3 normal{0, side, 0};
        g.positions.push_back(normal * (height * 0.5f));
        g.normals.push_back(normal);
        g.uvs.emplace_back(0.5f, 0.5f);
        for (int s = 0; s <= segments; ++s) {
            const float turn = static_cast<float>(s) / static_cast<float>(segments) * 2 * Pi;
            const Vec2 circle{std::sin(turn), std::cos(turn)};
            g.positions.emplace_back(circle.x * radius, side * height * 0.5f, circle.y * radius);
            g.normals.push_back(normal);
            // Maps the rim from -1..1 into 0..1, so each cap shows a disc cut from the middle of
            // the texture.
            g.uvs.push_back(circle * 0.5f + 0.5f);
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // The rim starts right after the centre. Its repeated last point lets b reach the end
            // of the circle without wrapping.
            const std::uint32_t a = center + 1 + s, b = a + 1;
            // Centre, a, b faces up, so the bottom cap swaps a and b to face down.
            if (side > 0) {
                for (const std::uint32_t i : {center, a, b}) g.indices.push_back(i);
            } else {
                for (const std::uint32_t i : {center, b, a}) g.indices.push_back(i);
            }
        }
    }
    return g;
}

}  // namespace veil::Primitives
