/*
 * Forwards the world's public physics calls to a PhysicsScene, which keeps the Bullet world, and a
 * CastRunner, which answers casts. A ray or sphere cast runs first and leaves its results in the
 * runner's Hits(), from which Take or Copy fills the caller's output straight away. The fixed
 * steps, the interpolation and the ignore rules go straight to the scene.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Casts.h"

namespace veil {

namespace {

// On a miss `hit` keeps whatever the caller had in it, so only the return value tells a miss from
// a hit.
bool Take(const std::vector<RayHit>& found, RayHit& hit) {
    if (found.empty()) return false;
    hit = found.front();
    return true;
}

int Copy(const std::vector<RayHit>& found, std::vector<RayHit>& hits, std::size_t maxHits) {
    hits.clear();
    const std::size_t count = std::min(found.size(), maxHits);
    hits.insert(hits.end(), found.begin(), found.begin() + std::ptrdiff_t(count));
    return int(count);
}

}  // namespace

// The scene's constructor reads gravity and solverIterations through the reference, which works
// because both are declared before `_scene` and so already have their defaults.
Physics::Physics() : _scene(std::make_unique<PhysicsScene>(*this)) {
    _casts = std::make_unique<CastRunner>(*_scene);
}

// Defined here, where PhysicsScene and CastRunner are complete types, as unique_ptr needs to
// delete them.
Physics::~Physics() = default;

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RayHit& hit,
                      Triggers triggers) {
    _casts->Ray(ray, maxDistance, layerMask, triggers, false);
    return Take(_casts->Hits(), hit);
}

int Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                        std::vector<RayHit>& hits, Triggers triggers, std::size_t maxHits) {
    _casts->Ray(ray, maxDistance, layerMask, triggers, true);
    return Copy(_casts->Hits(), hits, maxHits);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layerMask,
                         RayHit& hit, Triggers triggers) {
    _casts->Sphere(ray, radius, maxDistance, layerMask, triggers, false);
    return Take(_casts->Hits(), hit);
}

int Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask layerMask,
                           std::vector<RayHit>& hits, Triggers triggers, std::size_t maxHits) {
    _casts->Sphere(ray, radius, maxDistance, layerMask, triggers, true);
    return Copy(_casts->Hits(), hits, maxHits);
}

int Physics::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                           std::vector<Collider*>& found, Triggers triggers) {
    found.clear();
    // Written as a negated test so that a NaN radius is turned away along with zero and negative
    // ones.
    if (!IsFinite(center) || !(radius > 0)) return 0;
    _scene->Sync();
    const btSphereShape ball(radius);
    for (const Contact& contact : _casts->Touching(ball, center, layerMask, triggers)) {
        if (std::find(found.begin(), found.end(), contact.collider) == found.end()) {
            found.push_back(contact.collider);
        }
    }
    return int(found.size());
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    _scene->IgnoreLayers(a, b, ignore);
}

bool Physics::LayerCollisionIgnored(int a, int b) const { return _scene->LayersIgnored(a, b); }

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    _scene->IgnorePair(a, b, ignore);
}

bool Physics::CollisionIgnored(const Collider& a, const Collider& b) const {
    return _scene->PairIgnored(a, b);
}

void Physics::SyncTransforms() { _scene->Sync(); }

void Physics::OnFixedStep(float dt) { _scene->Step(dt); }

void Physics::OnFixedStepsDone(float ahead) { _scene->Interpolate(ahead); }

}  // namespace veil
