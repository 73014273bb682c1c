#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace veil {

/// Triangles that a renderer draws: shared geometry cut into submeshes, one a material, with
/// optional vertex colours and a skin.
class Mesh {
public:
    /// A run of the geometry's indices.
    struct Submesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    /// Up to four bones a vertex.
    struct Skin {
        std::vector<glm::u16vec4> joints;  ///< One a vertex: indices into the renderer's bones.
        std::vector<Vec4> weights;         ///< One a vertex, summing to 1.
        /// One a bone: from the mesh's space into the bone's, as the mesh was bound.
        std::vector<Mat4> bindPoses;

        bool Empty() const { return joints.empty() || bindPoses.empty(); }
    };

    std::string name;
    std::vector<Submesh> submeshes;
    /// One a vertex, or none. Multiplies the material: baked shade lives here.
    std::vector<Color32> colors;
    Skin skin;
    /// CPU code such as colliders may read it; false for meshes made for drawing alone.
    bool readable = true;

    Mesh() = default;
    /// One submesh over all of it.
    explicit Mesh(Geometry geometry, std::string name = {});
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    Id GetId() const { return _id; }
    /// Never edited in place, so a collider may keep the pointer while the mesh moves on.
    const std::shared_ptr<const Geometry>& SharedGeometry() const { return _geometry; }
    const Geometry& GetGeometry() const { return *_geometry; }
    std::size_t VertexCount() const { return _geometry->positions.size(); }
    /// Replaces the triangles; submeshes that no longer fit become one over all of it.
    void SetGeometry(Geometry geometry);

    /// In the mesh's own space.
    const Bounds& LocalBounds() const { return _bounds; }
    /// Call after editing the colours, the skin or the submeshes.
    void Apply();
    /// Goes up whenever the mesh changes, so the device knows to upload it again.
    std::uint32_t Version() const { return _version; }

    /// Smooth normals from the triangles, weighted by their areas.
    static void ComputeNormals(Geometry& geometry);

private:
    Id _id = NewId();
    std::shared_ptr<const Geometry> _geometry = std::make_shared<Geometry>();
    Bounds _bounds;
    std::uint32_t _version = 0;
};

}  // namespace veil
