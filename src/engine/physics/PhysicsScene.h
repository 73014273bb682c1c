// The collision world behind the Physics system, and the state that each component keeps in it.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace veil {

class MeshCollider;

/// What a Bullet object stands for: its user index says which.
enum class BodyKind : int { Collider = 1, Rigidbody = 2 };

struct Collider::State {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  ///< Only while it stands alone, not in a body.
    Rigidbody* body = nullptr;                  ///< The body it is part of.
    Vec3 builtScale{0};
    bool registered = false;
    bool shapeStale = true;
    bool dirty = false;  ///< Listed for the next sync.
};

struct Rigidbody::State {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;  ///< A compound when several colliders share it.
    std::unique_ptr<btCollisionShape> placeholder;
    std::vector<Collider*> parts;                           ///< Child i of a compound is parts[i].
    btTransform centerOffset = btTransform::getIdentity();  ///< Body frame in the object's.
    btTransform previous = btTransform::getIdentity();      ///< For interpolation.
    float builtMass = -1;
    bool builtKinematic = false;
    bool builtContinuous = false;
    bool registered = false;
    bool shapeStale = true;
    bool dirty = false;
    int depth = 0;  ///< Of its object in the tree, so that parents are written before children.
};

struct CharacterJoint::State {
    std::unique_ptr<btTypedConstraint> constraint;
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr;
    std::vector<float> builtValues;
    bool registered = false;
};

/// A capsule along axis 0, 1 or 2, `height` from end to end.
std::unique_ptr<btCollisionShape> MakeCapsule(int axis, float radius, float height);

/// The Bullet world with every registered collider, body and joint in it.
class PhysicsScene {
public:
    explicit PhysicsScene(Physics& physics);
    ~PhysicsScene();

    btDiscreteDynamicsWorld& World() { return *_world; }
    Physics& System() { return _physics; }

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkDirty(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void MarkDirty(Rigidbody& body);
    void Register(CharacterJoint& joint);
    void Unregister(CharacterJoint& joint);
    /// Drops every ignored pair that names this collider.
    void Forget(const Collider& collider);

    /// While bodies write their poses back, their own moves are not news.
    bool WritingBack() const { return _writingBack; }

    void Sync();
    void Step(float dt);
    void Interpolate(float ahead);

    /// The collider that a Bullet object stands for; `part` picks a compound's child.
    static Collider* ColliderOf(const btCollisionObject* object, int part = -1);
    /// The colliders of a body's object; null for anything else.
    static const std::vector<Collider*>* BodyParts(const btCollisionObject* object);
    /// Whether a query from `collider`'s side may meet `other`: layers and ignored pairs.
    bool MayCollide(const Collider& collider, const Collider& other) const;
    bool MayCollide(const btCollisionObject* a, const btCollisionObject* b) const;

    /// The world pose of a collider's shape.
    static btTransform ShapePose(const Collider& collider);

    std::vector<CharacterController*>& Controllers() { return _controllers; }
    /// Mesh colliders that only rays meet, tested triangle by triangle.
    const std::vector<MeshCollider*>& RayOnlyMeshes() const { return _rayOnly; }

    // Ignored pairs and layers.
    void IgnorePair(const Collider& a, const Collider& b, bool ignore);
    bool PairIgnored(const Collider& a, const Collider& b) const;
    void IgnoreLayers(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const { return (_layerIgnores[a & 31] >> (b & 31)) & 1u; }

private:
    void SyncCollider(Collider& collider);
    void SyncBody(Rigidbody& body);
    void BuildBodyShape(Rigidbody& body);
    void ApplyBodySettings(Rigidbody& body);
    void SyncJoint(CharacterJoint& joint);
    void AddStandalone(Collider& collider);
    void RemoveStandalone(Collider& collider);
    void Refilter(btCollisionObject* object);
    void WriteBack(bool interpolated, float ahead);

    Physics& _physics;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    std::vector<Collider*> _dirtyColliders;
    std::vector<Rigidbody*> _dirtyBodies;
    std::vector<Rigidbody*> _bodies;
    std::vector<CharacterJoint*> _joints;
    std::vector<CharacterController*> _controllers;
    std::vector<MeshCollider*> _rayOnly;
    std::unordered_map<Id, std::vector<Id>> _ignoredPairs;
    std::uint32_t _layerIgnores[32] = {};
    bool _writingBack = false;
};

}  // namespace veil
