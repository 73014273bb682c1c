#include "engine/physics/CharacterController.h"

#include "engine/physics/Casts.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

constexpr int MaxSlides = 4;
constexpr int MaxPushes = 6;
/// A contact whose normal leans against the motion by less than this (cosine) is grazed, not
/// met.
constexpr float GrazingDot = 1e-3f;
/// How far past an edge that the cap rests on the ground is looked for: a share of the radius,
/// and at least this many world units, which clears the bevel of a modelled edge.
constexpr float EdgeLook = 0.3f;
constexpr float MinEdgeLook = 0.35f;

/// Whether the controller's capsule may touch a collider at all.
bool Blocks(const CharacterController& self, const PhysicsScene& scene, const Collider& other) {
    if (!other.Running() || other.isTrigger) return false;
    if (other.Owner().IsUnder(&self.Owner())) return false;
    return scene.MayCollide(self, other);
}

bool BlocksObject(const CharacterController& self, const PhysicsScene& scene,
                  const btCollisionObject* object) {
    if (const std::vector<Collider*>* parts = PhysicsScene::BodyParts(object)) {
        for (const Collider* part : *parts) {
            if (Blocks(self, scene, *part)) return true;
        }
        return false;
    }
    const Collider* collider = PhysicsScene::ColliderOf(object);
    return collider && Blocks(self, scene, *collider);
}

/// The nearest blocking hit of a swept capsule. A surface that the capsule already touches and
/// moves along or away from does not stop it: Bullet reports such a contact as a hit at the start
/// whatever the direction, which would pin a capsule resting on a floor or a step's edge.
struct CapsuleSweep : btCollisionWorld::ConvexResultCallback {
    CapsuleSweep(const CharacterController& self, const PhysicsScene& scene,
                 const btVector3& direction)
        : self(self), scene(scene), direction(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return BlocksObject(self, scene, static_cast<btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* collider = PhysicsScene::ColliderOf(result.m_hitCollisionObject, part);
        if (!collider || !Blocks(self, scene, *collider)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                      result.m_hitNormalLocal;
        if (n.dot(direction) > -GrazingDot * n.length()) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        normal = n;
        point = result.m_hitPointLocal;
        hit = true;
        return m_closestHitFraction;
    }

    const CharacterController& self;
    const PhysicsScene& scene;
    btVector3 direction;
    bool hit = false;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
};

/// The nearest blocking hit of a ray, for looking at the ground under an edge.
struct GroundProbe : btCollisionWorld::ClosestRayResultCallback {
    GroundProbe(const CharacterController& self, const PhysicsScene& scene, const btVector3& from,
                const btVector3& to)
        : ClosestRayResultCallback(from, to), self(self), scene(scene) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return BlocksObject(self, scene, static_cast<btCollisionObject*>(proxy->m_clientObject));
    }

    const CharacterController& self;
    const PhysicsScene& scene;
};

/// One Move: the capsule's centre travels through the world in passes.
class Mover {
public:
    Mover(CharacterController& self, PhysicsScene& scene) : _self(self), _scene(scene) {
        const CharacterController::Capsule capsule = self.WorldCapsule();
        _radius = capsule.radius;
        _halfLine = Length(capsule.top - capsule.bottom) * 0.5f;
        _shape = std::make_unique<btCapsuleShape>(_radius, _halfLine * 2);
        _skin = std::max(self.skinWidth, 0.001f);
        _cosLimit = std::cos(Clamp(self.slopeLimit, 0.0f, 90.0f) * Deg2Rad);
    }

    float Radius() const { return _radius; }
    float HalfLine() const { return _halfLine; }

    /// How far the capsule can go from `from` along `direction` (unit) before it is within the
    /// skin of something, up to `distance`; `hit` tells whether something stopped it.
    float Sweep(const Vec3& from, const Vec3& direction, float distance, bool& hit, Vec3& normal,
                Vec3& point) const {
        hit = false;
        if (distance <= 0) return 0;
        CapsuleSweep sweep(_self, _scene, ToBt(direction));
        const btTransform start(btQuaternion::getIdentity(), ToBt(from));
        const btTransform end(btQuaternion::getIdentity(),
                              ToBt(from + direction * (distance + _skin)));
        _scene.World().convexSweepTest(_shape.get(), start, end, sweep, 0);
        if (!sweep.hit) return distance;
        hit = true;
        normal = Normalized(ToVec(sweep.normal));
        if (LengthSquared(normal) == 0) normal = -direction;
        point = ToVec(sweep.point);
        const float reached = float(sweep.m_closestHitFraction) * (distance + _skin);
        return Clamp(reached - _skin, 0.0f, distance);
    }

    bool Walkable(const Vec3& normal) const { return normal.y >= _cosLimit - 1e-4f; }

    /// Ground under a contact on the lower cap: a steep contact normal there may only be the
    /// rounded cap resting on an edge, so the surface beyond the edge is looked at. Edges of
    /// modelled furniture are bevelled, so the look goes past the bevel, from the height of the
    /// capsule's middle, which is above any tread that it may step onto.
    bool WalkableGround(const Vec3& center, const Vec3& normal, const Vec3& point) const {
        if (Walkable(normal)) return true;
        const float bottomCenter = center.y - _halfLine;
        if (point.y > bottomCenter || normal.y <= 0) return false;
        const Vec3 outward = FlatDirection(point - center, Vec3{}, 1e-10f);
        const float ahead = std::max(_radius * EdgeLook, MinEdgeLook);
        Vec3 from = point + outward * ahead;
        from.y = center.y;
        const Vec3 to{from.x, point.y - ahead, from.z};
        GroundProbe probe(_self, _scene, ToBt(from), ToBt(to));
        _scene.World().rayTest(ToBt(from), ToBt(to), probe);
        if (!probe.hasHit()) return false;
        return Walkable(Normalized(ToVec(probe.m_hitNormalWorld)));
    }

    /// Out of whatever the capsule has sunk into, deepest first.
    Vec3 PushOut(Vec3 center) {
        btCollisionObject probe;
        probe.setCollisionShape(_shape.get());
        for (int round = 0; round < MaxPushes; ++round) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
            Deepest deepest(_self, _scene, probe);
            _scene.World().contactTest(&probe, deepest);
            if (deepest.depth <= 1e-4f) break;
            center += deepest.normal * (deepest.depth + _skin * 0.5f);
        }
        return center;
    }

    /// Moves along `motion`, sliding over what it meets; walls are met upright, so that they
    /// never lift the capsule.
    Vec3 Slide(Vec3 center, Vec3 motion, int& flags, bool horizontal, bool& blocked) const {
        Vec3 planes[3];
        int planeCount = 0;
        const Vec3 wanted = Normalized(motion);
        for (int i = 0; i < MaxSlides; ++i) {
            const float length = Length(motion);
            if (length < 1e-5f) break;
            const Vec3 direction = motion / length;
            bool hit;
            Vec3 normal, point;
            const float travelled = Sweep(center, direction, length, hit, normal, point);
            center += direction * travelled;
            if (!hit) break;
            motion = direction * (length - travelled);
            if (normal.y < -0.5f) flags |= CollidedAbove;
            if (horizontal && Walkable(normal)) {
                flags |= CollidedBelow;
                // Up a slope or over a rounded edge the walk keeps its pace across, so that the
                // foot of each step does not brake it.
                const Vec3 across = Flat(motion);
                motion = across - Axis::Up * (Dot(across, normal) / normal.y);
            } else {
                flags |= normal.y > 0.1f && point.y < center.y - _halfLine ? CollidedBelow
                                                                           : CollidedSides;
                blocked = true;
                if (horizontal) {
                    const Vec3 upright = FlatDirection(normal, Vec3{}, 1e-8f);
                    if (LengthSquared(upright) > 0) normal = upright;
                }
            }
            motion -= normal * Dot(motion, normal);
            if (planeCount < 3) planes[planeCount++] = normal;
            // Wedged between two faces: only their crease is free; among three, nothing is.
            for (int p = 0; p < planeCount - 1; ++p) {
                if (Dot(motion, planes[p]) >= -1e-6f) continue;
                if (planeCount >= 3) return center;
                const Vec3 crease = Normalized(Cross(planes[p], normal));
                motion = crease * Dot(motion, crease);
            }
            if (Dot(motion, wanted) <= 0) break;  // never turn back on the asked direction
        }
        return center;
    }

private:
    struct Deepest : btCollisionWorld::ContactResultCallback {
        Deepest(const CharacterController& self, const PhysicsScene& scene,
                const btCollisionObject& probe)
            : self(self), scene(scene), probe(probe) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return BlocksObject(self, scene,
                                static_cast<btCollisionObject*>(proxy->m_clientObject));
        }

        btScalar addSingleResult(btManifoldPoint& contact, const btCollisionObjectWrapper* a, int,
                                 int, const btCollisionObjectWrapper* b, int, int) override {
            const bool probeFirst = a->getCollisionObject() == &probe;
            const btCollisionObjectWrapper* other = probeFirst ? b : a;
            const Collider* collider =
                PhysicsScene::ColliderOf(other->getCollisionObject(), other->m_index);
            if (!collider || !Blocks(self, scene, *collider)) return 0;
            const float overlap = -float(contact.getDistance());
            if (overlap > depth) {
                depth = overlap;
                const Vec3 n = ToVec(contact.m_normalWorldOnB);
                normal = probeFirst ? n : -n;
            }
            return 0;
        }

        const CharacterController& self;
        const PhysicsScene& scene;
        const btCollisionObject& probe;
        float depth = 0;
        Vec3 normal;
    };

    CharacterController& _self;
    PhysicsScene& _scene;
    std::unique_ptr<btCapsuleShape> _shape;
    float _radius = 0;
    float _halfLine = 0;
    float _skin = 0;
    float _cosLimit = 0;
};

struct Outcome {
    Vec3 center;
    int flags = CollidedNone;
    bool failed = false;
    bool blocked = false;  ///< Something too steep to walk up stood in the way.
};

/// Up by the step and any rise, across, then down again onto the ground. Up to `snap` more
/// downward keeps it on a slope or ramp that falls away faster than it sinks.
Outcome Travel(const Mover& mover, const Vec3& start, const Vec3& delta, float step, float snap) {
    Outcome out;
    const float footY = start.y - mover.HalfLine() - mover.Radius();
    Vec3 center = start;
    const float rise = std::max(delta.y, 0.0f);
    const float up = rise + step;
    float lifted = 0;
    if (up > 0) {
        bool hit;
        Vec3 normal, point;
        lifted = mover.Sweep(center, Axis::Up, up, hit, normal, point);
        center.y += lifted;
        if (hit && lifted < rise) out.flags |= CollidedAbove;
    }
    const Vec3 across = Flat(delta);
    if (LengthSquared(across) > 0) {
        center = mover.Slide(center, across, out.flags, true, out.blocked);
    }
    const float stepped = std::max(lifted - rise, 0.0f);
    // Always a little, so that the ground under a standing capsule is felt.
    float down = stepped + std::max(-delta.y, delta.y > 0 ? 0.0f : 1e-5f);
    for (int i = 0; i < MaxSlides && down > 1e-6f; ++i) {
        bool hit;
        Vec3 normal, point;
        float fallen = mover.Sweep(center, Axis::Down, down + snap, hit, normal, point);
        const bool snapped = fallen > down;
        if (snapped && (!hit || !mover.WalkableGround(center - Axis::Up * fallen, normal, point))) {
            fallen = down;  // nothing to stand on within reach: an ordinary fall
            hit = false;
        }
        snap = 0;
        center.y -= fallen;
        if (!hit) break;
        // A ledge taller than the step is only leant on by the rounded cap, never stood on.

        if (step > 0 && point.y > footY + step + 0.01f) return out.failed = true, out;
        out.flags |= CollidedBelow;
        if (mover.WalkableGround(center, normal, point)) break;
        // Stepping up is only for ledges with a floor on top.
        if (step > 0) return out.failed = true, out;
        // Slide down what is too steep to stand on.
        Vec3 motion = Axis::Down * (down - fallen);
        motion -= normal * Dot(motion, normal);
        int flags = 0;
        bool blocked = false;
        center = mover.Slide(center, motion, flags, false, blocked);
        break;
    }
    out.center = center;
    return out;
}

}  // namespace

CharacterController::Capsule CharacterController::WorldCapsule() const {
    const Object& object = Owner();
    const Vec3 scale = glm::abs(object.WorldScale());
    const float r = std::max(std::abs(radius) * std::max(scale.x, scale.z), 1e-3f);
    const float h = std::max(std::abs(height) * scale.y, 2 * r);
    const Vec3 middle = object.Position() + object.Rotation() * (center * object.WorldScale());
    const Vec3 half{0, h * 0.5f - r, 0};
    return {middle - half, middle + half, r};
}

int CharacterController::Move(const Vec3& delta) {
    if (!Running() || !IsFinite(delta)) return CollidedNone;
    PhysicsScene& scene = World::Current().Use<Physics>().Scene();
    scene.Sync();
    Object& object = Owner();
    const CharacterController::Capsule capsule = WorldCapsule();
    const Vec3 start = (capsule.bottom + capsule.top) * 0.5f;
    const Vec3 offset = start - object.Position();
    Mover mover(*this, scene);

    Vec3 center = mover.PushOut(start);
    int flags = CollidedNone;
    if (Length(delta) >= minMoveDistance) {
        const float scaleY = std::abs(object.WorldScale().y);
        const float step = Clamp(stepOffset * scaleY, 0.0f, mover.HalfLine() * 2 + mover.Radius());
        const bool mayStep = _grounded && delta.y <= 0 && LengthSquared(Flat(delta)) > 1e-12f;
        const float snap =
            mayStep ? Length(Flat(delta)) * std::tan(Clamp(slopeLimit, 0.0f, 60.0f) * Deg2Rad) +
                          skinWidth
                    : 0.0f;
        Outcome out = Travel(mover, center, delta, 0, snap);
        // Only what stops it is stepped onto, which spares the extra passes on open floor.
        if (mayStep && step > 0 && out.blocked) {
            const Outcome stepped = Travel(mover, center, delta, step, snap);
            const float plain = HorizDist(out.center, center);
            if (!stepped.failed && HorizDist(stepped.center, center) > plain + 1e-4f) {
                out = stepped;
            }
        }
        center = out.center;
        flags = out.flags;
    } else {
        // Too short to move, but the ground is still felt.
        flags = Travel(mover, center, Vec3{}, 0, 0).flags & CollidedBelow;
    }
    _flags = flags;
    _grounded = (flags & CollidedBelow) != 0;
    const float dt = World::Current().time.dt;
    _velocity = dt > 0 ? (center - start) / dt : Vec3{};
    object.SetPosition(center - offset);
    return flags;
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const Vec3&) const {
    const Capsule capsule = WorldCapsule();
    return MakeCapsule(1, capsule.radius,
                       Length(capsule.top - capsule.bottom) + 2 * capsule.radius);
}

void CharacterController::OnEnable() {
    _builtShape = Vec4{-1};
    Collider::OnEnable();
}

void CharacterController::CopyTo(Object& copy) const {
    auto& controller = copy.Add<CharacterController>();
    controller.radius = radius;
    controller.height = height;
    controller.center = center;
    controller.stepOffset = stepOffset;
    controller.slopeLimit = slopeLimit;
    controller.skinWidth = skinWidth;
    controller.minMoveDistance = minMoveDistance;
    controller.SetEnabled(Enabled());
}

}  // namespace veil
