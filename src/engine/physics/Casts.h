// The machinery of casts: gathering, filtering and ordering hits. Only for this folder.
#pragma once

#include <vector>

#include "engine/physics/PhysicsScene.h"

namespace veil {

/// Something that a shape placed in the world touches.
struct Contact {
    Collider* collider = nullptr;
    const btCollisionObject* object = nullptr;
    Vec3 point;       ///< On the collider.
    Vec3 normal;      ///< Unit vector pointing from the collider toward the shape.
    float depth = 0;  ///< How far the shape is inside the collider; negative while apart.
    int triangleIndex = -1;
};

/// The three corners of a mesh collider's triangle in the world.
bool TriangleInWorld(const MeshCollider& mesh, int index, Vec3 (&corners)[3]);
/// The triangle's front faces a ray going along `direction`.
bool FacesRay(const MeshCollider& mesh, int index, const Vec3& direction);
/// The point lies on the triangle's front side.
bool InFrontOf(const MeshCollider& mesh, int index, const Vec3& point);
/// The point lies inside a box, sphere or capsule collider; never inside a mesh.
bool StartsInside(const Collider& collider, const Vec3& point);

/// Runs one cast at a time into buffers that keep their capacity.
class CastRunner {
public:
    explicit CastRunner(PhysicsScene& scene);

    /// A direction that is not of unit length is made so; one of no length meets nothing.
    void Ray(veil::Ray ray, float maxDistance, LayerMask mask, Triggers triggers, bool all);
    void Sphere(veil::Ray ray, float radius, float maxDistance, LayerMask mask, Triggers triggers,
                bool all);
    /// What `shape` touches at `position`, unturned.
    const std::vector<Contact>& Touching(const btCollisionShape& shape, const Vec3& position,
                                         LayerMask mask, Triggers triggers);

    /// The last cast's hits, nearest first.
    const std::vector<RayHit>& Hits() const { return _hits; }

private:
    void Finish(std::size_t keep);

    PhysicsScene& _scene;
    std::vector<RayHit> _hits;
    std::vector<Contact> _contacts;
    std::vector<const btCollisionObject*> _skip;
};

}  // namespace veil
