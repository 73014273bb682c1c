/*
 * Keeps a mesh's geometry, submeshes, bounds and version in step. SetGeometry swaps in a new
 * immutable block and ends in Apply, so holders of the earlier pointer keep the old triangles.
 */
#include "engine/render/Mesh.h"

namespace veil {

Mesh::Mesh(Geometry geometry, std::string meshName) : name(std::move(meshName)) {
    SetGeometry(std::move(geometry));
}

void Mesh::SetGeometry(Geometry geometry) {
    _geometry = std::make_shared<const Geometry>(std::move(geometry));
    const auto indexCount = static_cast<std::uint32_t>(_geometry->indices.size());
    // Submeshes survive only if each ends within the new indices: {6, 6} needs 12, so with 9
    // indices the whole list becomes {0, 9}.
    const bool fits = !submeshes.empty() && std::ranges::all_of(submeshes, [&](const Submesh& s) {
        return s.firstIndex + s.indexCount <= indexCount;
    });
    if (!fits) submeshes = {{0, indexCount}};
    Apply();
}

void Mesh::Apply() {
    _bounds = _geometry->ComputeBounds();
    ++_version;
}

void Mesh::ComputeNormals(Geometry& geometry) {
    geometry.normals.assign(geometry.positions.size(), Vec3{});
    const auto& p = geometry.positions;
    for (std::size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        const std::uint32_t a = geometry.indices[i], b = geometry.indices[i + 1],
                            c = geometry.indices[i + 2];
        // A triangle with an index out of range adds nothing.
        if (a >= p.size() || b >= p.size() || c >= p.size()) continue;
        // Not normalised: its length is twice the area, which is the weight wanted.
        const Vec3 face = Cross(p[b] - p[a], p[c] - p[a]);
        for (const std::uint32_t v : {a, b, c}) geometry.normals[v] += face;
    }
    for (Vec3& normal : geometry.normals) {
        normal = Normalized(normal);
        // Vertices whose sum is zero, such as those in no triangle, still need a direction.
        if (normal == Vec3{}) normal = Axis::Up;
    }
}

}  // namespace veil
