#pragma once

#include "engine/core/Geometry.h"
#include "engine/physics/Collider.h"

namespace veil {

/// Triangles in the object's local space. Only their fronts stop rays. A static mesh gets a tree
/// for fast casts; a dynamic one is read afresh, triangle by triangle, on every cast, and stops
/// rays only (no sphere casts, bodies or character controllers).
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const Geometry>& mesh() const { return _mesh; }
    /// A static mesh's tree is built again, even for the same geometry: call it after a change.
    void SetMesh(std::shared_ptr<const Geometry> mesh);
    bool dynamicMesh() const { return _dynamic; }
    /// For a mesh rewritten often (a posed body): no tree to rebuild, casts read it as it is.
    void SetDynamicMesh(bool dynamic);

    /// Interpolates the mesh's uvs at a point in the triangle, given in world space.
    Vec2 TextureCoordAt(int triangleIndex, const Vec3& worldPoint) const;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    bool RaysOnly() const override { return _dynamic; }
    void CopyTo(Object& copy) const override;

private:
    friend class PhysicsScene;
    struct Tree;

    /// The tree for a geometry: one already built from the same triangles, or a new one.
    static std::shared_ptr<Tree> SharedTree(const std::shared_ptr<const Geometry>& mesh);

    std::shared_ptr<const Geometry> _mesh;
    mutable std::shared_ptr<Tree> _tree;
    bool _dynamic = false;
};

}  // namespace veil
