// Rays, sphere sweeps and overlaps against the colliders.
#include "engine/physics/Casts.h"

#include <algorithm>

#include "engine/physics/MeshCollider.h"

namespace veil {

namespace {

/// Casts are clipped to this many world units, which Bullet's tree handles well.
constexpr float LongestCast = 100000.0f;

// The mask is tested against the collider's owner's layer, and a trigger is turned away only under
// Triggers::Ignore.
bool Accepts(const Collider& collider, LayerMask mask, Triggers triggers) {
    if (!collider.Running()) return false;
    if (!(mask & Layers::Of(collider.Owner().layer))) return false;
    return !(collider.isTrigger && triggers == Triggers::Ignore);
}

/// Whether any collider that this Bullet object stands for passes the filter.
bool AcceptsObject(const btCollisionObject* object, LayerMask mask, Triggers triggers) {
    // Bullet filters whole objects before it knows which part is struck, so one passing part lets
    // a body through. MakeHit and ContactGatherer then test the struck part's own collider.
    if (const std::vector<Collider*>* parts = PhysicsScene::BodyParts(object)) {
        for (const Collider* part : *parts) {
            if (Accepts(*part, mask, triggers)) return true;
        }
        return false;
    }
    const Collider* collider = PhysicsScene::ColliderOf(object);
    return collider && Accepts(*collider, mask, triggers);
}

// Keeps one hit per collider, the nearest: distances 7, 4 and 5 reported for one mesh leave the 4.
// On equal distances the first one stays.
void Remember(std::vector<RayHit>& hits, const RayHit& hit) {
    for (RayHit& known : hits) {
        if (known.collider == hit.collider) {
            if (hit.distance < known.distance) known = hit;
            return;
        }
    }
    hits.push_back(hit);
}

/// Fills a hit from what Bullet reports for one part of one object; false when that part's
/// collider is filtered out.
bool MakeHit(const btCollisionObject* object, int part, LayerMask mask, Triggers triggers,
             float distance, const Vec3& point, const btVector3& normal, bool normalInWorldSpace,
             RayHit& hit) {
    // The part number picks the collider inside a body of several, so the filter is applied again
    // here to exactly what was struck.
    Collider* collider = PhysicsScene::ColliderOf(object, part);
    if (!collider || !Accepts(*collider, mask, triggers)) return false;
    hit.collider = collider;
    hit.object = &collider->Owner();
    hit.distance = distance;
    hit.point = point;
    // A normal given in the object's own space is turned by its rotation only; the position must
    // not enter, since this is a direction.
    const btVector3 world =
        normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    hit.normal = Normalized(ToVec(world));
    // For other colliders the part number is no triangle, so the index keeps RayHit's default.
    if (dynamic_cast<MeshCollider*>(collider)) hit.triangleIndex = part;
    return true;
}

/// Gathers the hits of a ray, nearest only or all of them.
struct RayGatherer : btCollisionWorld::RayResultCallback {
    RayGatherer(const Ray& ray, float length, LayerMask mask, Triggers triggers, bool all,
                std::vector<RayHit>& hits)
        : ray(ray), length(length), mask(mask), triggers(triggers), all(all), hits(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                             triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // Bullet passes no shape info for a shape without parts; -1 stands for that.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionObject* object = result.m_collisionObject;
        // The fraction is a share of the whole cast: 0.25 of a cast 80 long is 20. This needs
        // `length` to be the same distance that the ray's end was computed from.
        const float distance = float(result.m_hitFraction) * length;
        RayHit hit;
        if (!MakeHit(object, part, mask, triggers, distance, ray.At(distance),
                     result.m_hitNormalLocal, normalInWorldSpace, hit)) {
            // Returning the fraction unchanged leaves the ray as long as it was, so a refused hit
            // does not hide what lies behind it.
            return m_closestHitFraction;
        }
        // Meshes are one-sided surfaces, so a triangle seen from behind is passed through. Solid
        // shapes are passed through when the ray begins inside them.
        if (auto* mesh = dynamic_cast<MeshCollider*>(hit.collider)) {
            if (!FacesRay(*mesh, part, ray.direction)) return m_closestHitFraction;
        } else if (StartsInside(*hit.collider, ray.origin)) {
            return m_closestHitFraction;
        }
        Remember(hits, hit);
        // Shortening the ray lets Bullet skip whatever is farther. When all hits are wanted it
        // must keep its full length, or colliders behind the first one would be lost.
        if (!all) m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = object;
        return m_closestHitFraction;
    }

    const Ray& ray;
    float length;
    LayerMask mask;
    Triggers triggers;
    bool all;
    std::vector<RayHit>& hits;
};

/// Gathers the hits of a swept ball, skipping the colliders it started in or on.
struct SweepGatherer : btCollisionWorld::ConvexResultCallback {
    SweepGatherer(const Ray& ray, float length, LayerMask mask, Triggers triggers, bool all,
                  const std::vector<const btCollisionObject*>& skip, std::vector<RayHit>& hits)
        : ray(ray),
          length(length),
          mask(mask),
          triggers(triggers),
          all(all),
          skip(skip),
          hits(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // These objects were touching the ball before it moved, and CastRunner::Sphere has already
        // judged them.
        if (std::find(skip.begin(), skip.end(), object) != skip.end()) return false;
        return AcceptsObject(object, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        RayHit hit;
        // The distance is how far the ball's centre travels, not how far the contact point is from
        // the origin. Bullet gives m_hitPointLocal in world space in spite of its name, so it is
        // not transformed.
        if (!MakeHit(result.m_hitCollisionObject, part, mask, triggers,
                     float(result.m_hitFraction) * length, ToVec(result.m_hitPointLocal),
                     result.m_hitNormalLocal, normalInWorldSpace, hit)) {
            return m_closestHitFraction;
        }
        if (auto* mesh = dynamic_cast<MeshCollider*>(hit.collider)) {
            // The side is judged from where the ball's centre starts, not from its direction: a
            // ball may meet a triangle's edge while moving parallel to its face.
            if (!InFrontOf(*mesh, part, ray.origin)) return m_closestHitFraction;
        }
        Remember(hits, hit);
        if (!all) m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

    const Ray& ray;
    float length;
    LayerMask mask;
    Triggers triggers;
    bool all;
    const std::vector<const btCollisionObject*>& skip;
    std::vector<RayHit>& hits;
};

/// Gathers what a shape placed in the world touches.
struct ContactGatherer : btCollisionWorld::ContactResultCallback {
    ContactGatherer(const btCollisionObject& probe, LayerMask mask, Triggers triggers)
        : probe(probe), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                             triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                             int indexA, const btCollisionObjectWrapper* b, int,
                             int indexB) override {
        // Bullet may hand over the pair in either order, so the probe's side is found first and
        // everything below is read from the other side.
        const bool probeFirst = a->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other = probeFirst ? b : a;
        const int index = probeFirst ? indexB : indexA;
        // A child of a compound shape is numbered in its wrapper; without such a number, the index
        // that came with the contact is used.
        const int part = other->m_index >= 0 ? other->m_index : index;
        Collider* collider = PhysicsScene::ColliderOf(other->getCollisionObject(), part);
        if (!collider || !Accepts(*collider, mask, triggers)) return 0;
        Contact contact;
        contact.collider = collider;
        contact.object = other->getCollisionObject();
        // Bullet's distance is negative while the shapes overlap: -0.2 becomes a depth of 0.2.
        contact.depth = -float(point.getDistance());
        // Bullet's normal points at the first object; ours at the probe.
        const Vec3 normal = ToVec(point.m_normalWorldOnB);
        contact.normal = probeFirst ? normal : -normal;
        contact.point =
            ToVec(probeFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
        contact.triangleIndex = dynamic_cast<MeshCollider*>(collider) ? index : -1;
        contacts.push_back(contact);
        return 0;
    }

    const btCollisionObject& probe;
    LayerMask mask;
    Triggers triggers;
    std::vector<Contact> contacts;
};

}  // namespace

// Geometry of the hits.

bool TriangleInWorld(const MeshCollider& mesh, int index, Vec3 (&corners)[3]) {
    // On false the corners may be unset or only partly written, so they must not be read. The
    // negative test comes before the cast to an unsigned type, which would turn -1 into a huge
    // index.
    const Geometry* geometry = mesh.mesh().get();
    if (!geometry || index < 0 || std::size_t(index) >= geometry->TriangleCount()) return false;
    const Mat4& matrix = mesh.Owner().WorldMatrix();
    for (int i = 0; i < 3; ++i) {
        // Three indices in a row make a triangle: number 2 uses entries 6, 7 and 8.
        const std::uint32_t vertex = geometry->indices[std::size_t(index) * 3 + std::size_t(i)];
        if (vertex >= geometry->positions.size()) return false;
        corners[i] = TransformPoint(matrix, geometry->positions[vertex]);
    }
    return true;
}

// The cross product of two edges is the front normal. Corners (0,0,0), (1,0,0), (0,1,0) give
// (0,0,1), so a ray along (0,0,-1) has a dot of -1 and meets the front. An edge-on ray gives 0 and
// does not count. A triangle that cannot be read counts as facing, which keeps the hit.
bool FacesRay(const MeshCollider& mesh, int index, const Vec3& direction) {
    Vec3 t[3];
    if (!TriangleInWorld(mesh, index, t)) return true;
    return Dot(Cross(t[1] - t[0], t[2] - t[0]), direction) < 0;
}

bool InFrontOf(const MeshCollider& mesh, int index, const Vec3& point) {
    Vec3 t[3];
    if (!TriangleInWorld(mesh, index, t)) return true;
    // Unlike in FacesRay, zero passes: a point in the triangle's plane counts as in front.
    return Dot(Cross(t[1] - t[0], t[2] - t[0]), point - t[0]) >= 0;
}

bool StartsInside(const Collider& collider, const Vec3& point) {
    const Collider::State* state = collider._state.get();
    if (!state || !state->shape) return false;
    const btTransform pose = PhysicsScene::ShapePose(collider);
    // In the shape's own space the tests below need no rotation. They are strict, so a point
    // exactly on the surface is outside.
    const btVector3 local = pose.invXform(ToBt(point));
    const btCollisionShape& shape = *state->shape;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet keeps a box's inner size apart from its collision margin; the full extents
            // need both.
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::abs(local.x()) < half.x() && std::abs(local.y()) < half.y() &&
                   std::abs(local.z()) < half.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
            return local.length2() < radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            btVector3 nearest(0, 0, 0);
            // The nearest point on the capsule's middle line. With half height 2 and radius 1, a
            // point 2.5 along the axis and 0.5 beside it clamps to 2; the squared distance 0.25 +
            // 0.25 is below 1, so it is inside.
            nearest[axis] = Clamp(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return (local - nearest).length2() < capsule.getRadius() * capsule.getRadius();
        }
        default: return false;
    }
}

/// Möller and Trumbore's test against every triangle, in the mesh's own space.
void RayAgainstTriangles(const MeshCollider& mesh, const Ray& ray, float maxDistance,
                         std::vector<RayHit>& hits) {
    const Geometry* geometry = mesh.mesh().get();
    if (!geometry) return;
    const Mat4& matrix = mesh.Owner().WorldMatrix();
    const float determinant = glm::determinant(glm::mat3(matrix));
    // A matrix that flattens the mesh has no usable inverse.
    if (std::abs(determinant) < 1e-12f) return;
    const Mat4 inverse = glm::inverse(matrix);
    const Vec3 origin = TransformPoint(inverse, ray.origin);
    // Not normalised, so that the distance along it stays in world units.
    const Vec3 direction = TransformVector(inverse, ray.direction);
    // A mirroring matrix turns the winding round. Multiplying by this sign makes the front side
    // here the same one that FacesRay finds from world corners.
    const float side = determinant > 0 ? 1.0f : -1.0f;
    const std::vector<Vec3>& p = geometry->positions;
    const std::vector<std::uint32_t>& indices = geometry->indices;
    const std::size_t vertexCount = p.size();
    // Doubles as the range limit and the nearest hit so far, so a hit at exactly maxDistance is
    // refused and the first of two equally near triangles wins.
    float best = maxDistance;
    int bestTriangle = -1;
    for (std::size_t t = 0, count = geometry->TriangleCount(); t < count; ++t) {
        const std::uint32_t i0 = indices[t * 3], i1 = indices[t * 3 + 1], i2 = indices[t * 3 + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
        const Vec3 e1 = p[i1] - p[i0], e2 = p[i2] - p[i0];
        const Vec3 q = Cross(direction, e2);
        // det is minus the dot of the face normal with the ray: positive for a front face.
        const float det = Dot(e1, q) * side;
        // Drops back faces and edge-on triangles, and keeps the division below away from zero.
        if (det <= 1e-12f) continue;
        const Vec3 s = origin - p[i0];
        const float u = Dot(s, q) * side;
        // u and v are still scaled by det and so are compared with it, which leaves the division
        // to triangles that are really hit.
        if (u < 0 || u > det) continue;
        const Vec3 r = Cross(s, e1);
        const float v = Dot(direction, r) * side;
        if (v < 0 || u + v > det) continue;
        // For corners (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25,0.25,5) along (0,0,-1),
        // unscaled, det is 1, u and v are 0.25 and the distance is 5.
        const float distance = Dot(e2, r) * side / det;
        if (distance < 0 || distance >= best) continue;
        best = distance;
        bestTriangle = int(t);
    }
    if (bestTriangle < 0) return;
    RayHit hit;
    hit.collider = const_cast<MeshCollider*>(&mesh);
    hit.object = &hit.collider->Owner();
    hit.distance = best;
    hit.point = ray.At(best);
    hit.triangleIndex = bestTriangle;
    Vec3 t[3];
    // Cannot fail here, as the loop has checked this triangle's indices. World corners give a
    // right normal under uneven scale too.
    TriangleInWorld(mesh, bestTriangle, t);
    hit.normal = Normalized(Cross(t[1] - t[0], t[2] - t[0]));
    hits.push_back(hit);
}

// The casts.

CastRunner::CastRunner(PhysicsScene& scene) : _scene(scene) {}

// Bullet's world is asked first, then the ray-only meshes, and Finish merges both by distance.
// Every early return leaves the hits empty, because they are cleared first.
void CastRunner::Ray(veil::Ray ray, float maxDistance, LayerMask mask, Triggers triggers,
                     bool all) {
    _hits.clear();
    ray.direction = Normalized(ray.direction);
    if (LengthSquared(ray.direction) == 0) return;
    // Brings an infinite distance down to the limit. A NaN passes through and is caught by the
    // negated comparison below.
    maxDistance = std::min(maxDistance, LongestCast);
    if (!(maxDistance > 0) || !IsFinite(ray.origin) || !IsFinite(ray.direction)) return;
    // Must come before any query, so that the world reflects the colliders as they are now.
    _scene.Sync();
    const Vec3 to = ray.At(maxDistance);
    RayGatherer gatherer(ray, maxDistance, mask, triggers, all, _hits);
    gatherer.m_flags = 0;  // back faces are judged here, in world space
    _scene.World().rayTest(ToBt(ray.origin), ToBt(to), gatherer);
    // These meshes get their own triangle test at full range, even after a nearer hit; Finish
    // picks the nearest.
    for (const MeshCollider* mesh : _scene.RayOnlyMeshes()) {
        if (Accepts(*mesh, mask, triggers)) RayAgainstTriangles(*mesh, ray, maxDistance, _hits);
    }
    Finish(all ? SIZE_MAX : 1);
}

// Works in two steps: what the ball touches at the start, then the sweep for everything else.
void CastRunner::Sphere(veil::Ray ray, float radius, float maxDistance, LayerMask mask,
                        Triggers triggers, bool all) {
    _hits.clear();
    ray.direction = Normalized(ray.direction);
    if (LengthSquared(ray.direction) == 0) return;
    maxDistance = std::min(maxDistance, LongestCast);
    // Zero is allowed, unlike in Ray: the cast then reports only what the ball touches where it
    // stands.
    if (!(maxDistance >= 0) || !IsFinite(ray.origin) || !IsFinite(ray.direction)) return;
    radius = std::max(radius, 1e-4f);
    _scene.Sync();
    btSphereShape ball(radius);
    // What the ball already touches is hit at once, unless the ray starts inside it.
    _skip.clear();
    for (const Contact& contact : Touching(ball, ray.origin, mask, triggers)) {
        // Listed before the inside test, so that a collider the ray starts inside is kept out of
        // the sweep too. One object can give many contacts but is listed once.
        if (std::find(_skip.begin(), _skip.end(), contact.object) == _skip.end()) {
            _skip.push_back(contact.object);
        }
        const auto* mesh = dynamic_cast<const MeshCollider*>(contact.collider);
        if (mesh ? !InFrontOf(*mesh, contact.triangleIndex, ray.origin)
                 : StartsInside(*contact.collider, ray.origin)) {
            continue;
        }
        RayHit hit;
        hit.collider = contact.collider;
        hit.object = &contact.collider->Owner();
        hit.point = contact.point;
        // The ball has not moved, so the hit faces straight back along the cast instead of using
        // the contact's normal, and its distance stays at RayHit's default.
        hit.normal = -ray.direction;
        hit.triangleIndex = contact.triangleIndex;
        Remember(_hits, hit);
    }
    // For the nearest hit alone, something touched at the start already settles the cast and the
    // sweep is spared.
    if (maxDistance > 0 && (all || _hits.empty())) {
        SweepGatherer gatherer(ray, maxDistance, mask, triggers, all, _skip, _hits);
        const btTransform from(btQuaternion::getIdentity(), ToBt(ray.origin));
        const btTransform to(btQuaternion::getIdentity(), ToBt(ray.At(maxDistance)));
        _scene.World().convexSweepTest(&ball, from, to, gatherer, 0);
    }
    Finish(all ? SIZE_MAX : 1);
}

// Does not sync the scene; the caller must have done so. The result refers to a member that the
// next call, or the next Sphere, replaces.
const std::vector<Contact>& CastRunner::Touching(const btCollisionShape& shape,
                                                 const Vec3& position, LayerMask mask,
                                                 Triggers triggers) {
    btCollisionObject probe;
    // Bullet's setter takes a non-const shape. The probe lives only for this call and is never
    // added to the world.
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    ContactGatherer gatherer(probe, mask, triggers);
    _scene.World().contactTest(&probe, gatherer);
    _contacts = std::move(gatherer.contacts);
    return _contacts;
}

void CastRunner::Finish(std::size_t keep) {
    // Stable, so hits at equal distances stay in the order they were gathered.
    std::stable_sort(_hits.begin(), _hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    if (_hits.size() > keep) _hits.resize(keep);
    // Texture coordinates are looked up after the cut, so only hits that are kept cost a lookup.
    for (RayHit& hit : _hits) {
        if (const auto* mesh = dynamic_cast<const MeshCollider*>(hit.collider)) {
            hit.textureCoord = mesh->TextureCoordAt(hit.triangleIndex, hit.point);
        }
    }
}

}  // namespace veil
