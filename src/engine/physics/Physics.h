#pragma once

#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/physics/RayHit.h"
#include "engine/scene/System.h"

namespace veil {

class Collider;
class CastRunner;
class PhysicsScene;

/// The world's collision and simulation: casts against the colliders, and the fixed steps that
/// move rigid bodies. Casts see every change made to colliders and objects before them, and skip
/// back faces, the layer Layers::IgnoreRaycast unless the mask asks for it, and any collider that
/// the cast starts inside. Main thread only.
class Physics : public System {
public:
    /// World units per second squared. Earth's pull at the world's scale of about 8 units to the
    /// metre would be 78.5; bodies fall at the usual engine pace unless told otherwise.
    Vec3 gravity{0, -9.81f, 0};
    /// Solver passes a step; more keeps joint chains tight.
    int solverIterations = 20;

    Physics();
    ~Physics() override;

    /// The nearest hit within `maxDistance`.
    bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RayHit& hit,
                 Triggers triggers = Triggers::Hit);
    bool Raycast(const Ray& ray, float maxDistance, RayHit& hit) {
        return Raycast(ray, maxDistance, Layers::DefaultRaycast, hit);
    }
    /// Every hit within `maxDistance`, nearest first, one a collider, at most `maxHits` of them,
    /// into `hits`, which keeps its capacity from call to call. Returns how many.
    int RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                   std::vector<RayHit>& hits, Triggers triggers = Triggers::Hit,
                   std::size_t maxHits = SIZE_MAX);
    /// A ball of `radius` swept along the ray. A collider that it already touches is hit at
    /// distance 0, at the ray's origin.
    bool SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layerMask,
                    RayHit& hit, Triggers triggers = Triggers::Hit);
    int SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask layerMask,
                      std::vector<RayHit>& hits, Triggers triggers = Triggers::Hit,
                      std::size_t maxHits = SIZE_MAX);
    /// The colliders that a ball touches or holds, into `found`. Returns how many.
    int OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                      std::vector<Collider*>& found, Triggers triggers = Triggers::Hit);

    /// Bodies and character controllers on these two layers pass through each other.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayerCollisionIgnored(int a, int b) const;
    /// These two pass through each other for as long as both live.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool CollisionIgnored(const Collider& a, const Collider& b) const;

    /// Brings every collider and body up to its object's pose now. Casts do this by themselves.
    void SyncTransforms();

    void OnFixedStep(float dt) override;
    void OnFixedStepsDone(float ahead) override;

    /// The collision world, for the components of this folder.
    PhysicsScene& Scene() { return *_scene; }

private:
    std::unique_ptr<PhysicsScene> _scene;
    std::unique_ptr<CastRunner> _casts;
};

}  // namespace veil
