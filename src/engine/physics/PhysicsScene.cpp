/*
 * Keeps a Bullet world in step with the engine's colliders, rigid bodies and joints. Registering a
 * collider or body marks it dirty; Sync later rebuilds shapes and poses, colliders before bodies,
 * and Step then applies settings, builds joints, simulates and writes the results back to the
 * objects. A collider either has a static collision object of its own or is a part of the body on
 * its object, never both. Bullet holds raw pointers to objects and constraints that the
 * components' states own, so they leave the world before they are freed.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include "engine/physics/MeshCollider.h"

namespace veil {

namespace {

// Bodies and the scenery: scenery is only ever tested against bodies, never against itself.
constexpr int DynamicGroup = btBroadphaseProxy::DefaultFilter;
// A pair needs each side's group in the other's mask. Scenery has group 2 and mask 1, so two
// pieces of scenery give 2 & 1 = 0 and are dropped; a dynamic body, with group 1 and a full mask,
// passes against both kinds.
constexpr int SceneryGroup = btBroadphaseProxy::StaticFilter;

/// Lets Bullet pair two objects only when their layers and colliders allow it.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsScene& scene) : _scene(scene) {}

    // A filter callback replaces Bullet's own group and mask test, so that test is made here
    // first. It is also the cheaper one and spares two pieces of scenery the layer and pair
    // lookups.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
            return false;
        }
        return _scene.MayCollide(static_cast<const btCollisionObject*>(a->m_clientObject),
                                 static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsScene& _scene;
};

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}

/// Contact manifolds, and pair tests, that Bullet keeps in its pools.
constexpr int PooledContacts = 512;

// A root object has depth 0, its child 1, its grandchild 2.
int DepthOf(const Object& object) {
    int depth = 0;
    for (const Object* up = object.Parent(); up; up = up->Parent()) ++depth;
    return depth;
}

}  // namespace

PhysicsScene::PhysicsScene(Physics& physics) : _physics(physics) {
    // Bullet sets aside room for 4,096 contacts and pair tests up front, some 4 MB; a round here
    // has a few dozen at once. Past the pools' end it allocates one at a time.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = PooledContacts;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = PooledContacts;
    _configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get());
    _filter = std::make_unique<PairFilter>(*this);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(ToBt(physics.gravity));
    // Split impulses push overlapping parts apart without adding energy, so that a ragdoll whose
    // limbs start inside each other settles instead of flying apart.
    btContactSolverInfo& solver = _world->getSolverInfo();
    solver.m_splitImpulse = 1;
    solver.m_splitImpulsePenetrationThreshold = -0.02f;
    solver.m_erp = 0.2f;
    solver.m_erp2 = 0.4f;
    solver.m_numIterations = physics.solverIterations;
}

PhysicsScene::~PhysicsScene() {
    // Components unregister themselves before the world goes; anything left is only dropped.
    for (int i = _world->getNumConstraints() - 1; i >= 0; --i) {
        _world->removeConstraint(_world->getConstraint(i));
    }
    for (int i = _world->getNumCollisionObjects() - 1; i >= 0; --i) {
        _world->removeCollisionObject(_world->getCollisionObjectArray()[i]);
    }
}

// Colliders.

void PhysicsScene::Register(Collider& collider) {
    Collider::State& state = *collider._state;
    if (state.registered) return;
    state.registered = true;
    state.shapeStale = true;
    if (auto* controller = dynamic_cast<CharacterController*>(&collider)) {
        _controllers.push_back(controller);
    }
    // A rays-only collider never enters the Bullet world: a mesh is listed in `_rayOnly` and left
    // without shape, object or body.
    if (collider.RaysOnly()) {
        if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) _rayOnly.push_back(mesh);
        return;
    }
    // Collider and body may register in either order. If the body came first, the collider joins
    // it here; if not, Register(Rigidbody&) picks the collider up. Character controllers and mesh
    // colliders don't join a body and keep a standalone object.
    Rigidbody* body = collider.Owner().Get<Rigidbody>();
    if (body && body->_state && body->_state->registered && !collider.RaysOnly() &&
        !dynamic_cast<CharacterController*>(&collider) && !dynamic_cast<MeshCollider*>(&collider)) {
        state.body = body;
        body->_state->shapeStale = true;
        MarkDirty(*body);
    }
    MarkDirty(collider);
}

void PhysicsScene::Unregister(Collider& collider) {
    Collider::State& state = *collider._state;
    if (!state.registered) return;
    state.registered = false;
    RemoveStandalone(collider);
    EraseValue(_dirtyColliders, &collider);
    state.dirty = false;
    if (auto* controller = dynamic_cast<CharacterController*>(&collider)) {
        EraseValue(_controllers, controller);
    }
    if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) EraseValue(_rayOnly, mesh);
    // The link is cleared first because BuildBodyShape gathers the colliders whose state still
    // names the body, and this one must be left out.
    if (Rigidbody* body = std::exchange(state.body, nullptr)) {
        // At once, so that the body never holds a shape that is about to go.
        BuildBodyShape(*body);
    }
    state.shape.reset();
}

// The dirty flag mirrors membership of the list, so many changes between two syncs cost one entry
// and one rebuild.
void PhysicsScene::MarkDirty(Collider& collider) {
    Collider::State& state = *collider._state;
    if (!state.registered || state.dirty) return;
    state.dirty = true;
    _dirtyColliders.push_back(&collider);
}

// The local centre is scaled, then turned, then added to the object's position: with centre (1, 0,
// 0), scale 2, no rotation and the object at (5, 0, 0), the shape sits at (7, 0, 0). A character
// controller's shape stays upright, though its centre still turns with the object.
btTransform PhysicsScene::ShapePose(const Collider& collider) {
    const Object& object = collider.Owner();
    const Vec3 offset = object.Rotation() * (collider.LocalCenter() * object.WorldScale());
    const bool upright = dynamic_cast<const CharacterController*>(&collider) != nullptr;
    return ToBt(object.Position() + offset, upright ? Quat{} : object.Rotation());
}

void PhysicsScene::SyncCollider(Collider& collider) {
    Collider::State& state = *collider._state;
    state.dirty = false;
    if (!state.registered) return;
    const Vec3 scale = collider.Owner().WorldScale();
    if (state.shapeStale || scale != state.builtScale) {
        state.shapeStale = false;
        state.builtScale = scale;
        RemoveStandalone(collider);
        state.shape = collider.RaysOnly() ? nullptr : collider.MakeShape(scale);
        // The body still points at the replaced shape until BuildBodyShape runs. Sync handles
        // bodies after colliders, so that happens before Step simulates.
        if (state.body) {
            state.body->_state->shapeStale = true;
            MarkDirty(*state.body);
        } else {
            AddStandalone(collider);
        }
    }
    if (state.object) {
        state.object->setWorldTransform(ShapePose(collider));
        // Bullet's broadphase works on stored boxes; without this it would still hold the object
        // at its old place.
        _world->updateSingleAabb(state.object.get());
    }
}

void PhysicsScene::AddStandalone(Collider& collider) {
    Collider::State& state = *collider._state;
    if (!state.shape || state.object) return;
    state.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *state.object;
    object.setCollisionShape(state.shape.get());
    object.setUserPointer(&collider);
    object.setUserIndex(int(BodyKind::Collider));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setWorldTransform(ShapePose(collider));
    _world->addCollisionObject(&object, SceneryGroup, DynamicGroup);
}

void PhysicsScene::RemoveStandalone(Collider& collider) {
    Collider::State& state = *collider._state;
    if (!state.object) return;
    _world->removeCollisionObject(state.object.get());
    state.object.reset();
}

// Bodies.

void PhysicsScene::Register(Rigidbody& body) {
    Rigidbody::State& state = *body._state;
    if (state.registered) return;
    state.registered = true;
    state.shapeStale = true;
    _bodies.push_back(&body);
    std::vector<Collider*> colliders;
    body.Owner().Collect(colliders);
    for (Collider* collider : colliders) {
        if (!collider->_state || !collider->_state->registered) continue;
        if (collider->RaysOnly() || dynamic_cast<CharacterController*>(collider) ||
            dynamic_cast<MeshCollider*>(collider)) {
            continue;
        }
        // From here the collider is met through the body, so its own static object must go, or the
        // body would collide with its own collider.
        RemoveStandalone(*collider);
        collider->_state->body = &body;
    }
    MarkDirty(body);
}

void PhysicsScene::Unregister(Rigidbody& body) {
    Rigidbody::State& state = *body._state;
    if (!state.registered) return;
    state.registered = false;
    EraseValue(_bodies, &body);
    EraseValue(_dirtyBodies, &body);
    state.dirty = false;
    // Joints that hold this body go first: Bullet must not keep a constraint on a lost body.
    for (CharacterJoint* joint : _joints) {
        CharacterJoint::State& js = *joint->_state;
        if (js.constraint && (js.bodyA == state.body.get() || js.bodyB == state.body.get())) {
            _world->removeConstraint(js.constraint.get());
            js.constraint.reset();
            js.builtValues.clear();
        }
    }
    if (state.body) _world->removeRigidBody(state.body.get());
    state.body.reset();
    state.shape.reset();
    state.parts.clear();
    std::vector<Collider*> colliders;
    body.Owner().Collect(colliders);
    for (Collider* collider : colliders) {
        // The colliders outlive the body's registration and become scenery again. A shape that is
        // already built is used at once; MarkDirty has the next Sync bring pose and scale up to
        // date.
        if (!collider->_state || collider->_state->body != &body) continue;
        collider->_state->body = nullptr;
        AddStandalone(*collider);
        MarkDirty(*collider);
    }
}

void PhysicsScene::MarkDirty(Rigidbody& body) {
    Rigidbody::State& state = *body._state;
    if (!state.registered || state.dirty) return;
    state.dirty = true;
    _dirtyBodies.push_back(&body);
}

// Joins the shapes of the body's colliders into one and puts the body back in the world. The
// btRigidBody itself is kept across rebuilds, so joints that point at it stay valid. A collider
// that has no shape yet is left out, which is why colliders are synced first.
void PhysicsScene::BuildBodyShape(Rigidbody& body) {
    Rigidbody::State& state = *body._state;
    state.shapeStale = false;
    // Taking the body out makes ApplyBodySettings see it as new and add it again, with mass,
    // inertia and broadphase box for the new shape.
    if (state.body) _world->removeRigidBody(state.body.get());
    state.parts.clear();
    std::vector<Collider*> colliders;
    body.Owner().Collect(colliders);
    for (Collider* collider : colliders) {
        if (collider->_state && collider->_state->body == &body && collider->_state->shape) {
            state.parts.push_back(collider);
        }
    }
    const Vec3 scale = body.Owner().WorldScale();
    btCollisionShape* shape = nullptr;
    Vec3 center;
    // A lone part's shape is used as it is, and the body's origin moves to the part's centre. An
    // old compound can go, since the body gets its new shape below before Bullet uses it again.
    if (state.parts.size() == 1) {
        center = state.parts[0]->LocalCenter() * scale;
        shape = state.parts[0]->_state->shape.get();
        state.shape.reset();
    } else if (!state.parts.empty()) {
        // The centre of mass is the plain average of the part centres, whatever their sizes.
        // Centres (0, 0, 0) and (0, 2, 0) at scale 1 give (0, 1, 0), and the children sit at (0,
        // -1, 0) and (0, 1, 0).
        for (Collider* part : state.parts) center += part->LocalCenter() * scale;
        center /= float(state.parts.size());
        auto compound = std::make_unique<btCompoundShape>(false, int(state.parts.size()));
        for (Collider* part : state.parts) {
            const Vec3 offset = part->LocalCenter() * scale - center;
            // Children are added in the order of `parts`, because ColliderOf uses the child index
            // to find the collider.
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)),
                                    part->_state->shape.get());
        }
        state.shape = std::move(compound);
        shape = state.shape.get();
    } else {
        // A body with nothing to collide with still moves, touching nothing.
        if (!state.placeholder) state.placeholder = std::make_unique<btSphereShape>(0.1f);
        shape = state.placeholder.get();
        state.shape.reset();
    }
    // Bullet's body frame has its origin at the centre of mass, so body pose = object pose *
    // centerOffset. SyncJoint and WriteBack undo it with the inverse.
    state.centerOffset = btTransform(btQuaternion::getIdentity(), ToBt(center));
    const Object& object = body.Owner();
    const btTransform pose = ToBt(object.Position(), object.Rotation()) * state.centerOffset;
    if (!state.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        state.body = std::make_unique<btRigidBody>(info);
        state.body->setUserPointer(&body);
        state.body->setUserIndex(int(BodyKind::Rigidbody));
        // Without this flag addRigidBody and the world's setGravity would overwrite the gravity
        // that ApplyBodySettings gives the body, and useGravity would have no effect.
        state.body->setFlags(state.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        state.previous = pose;
    }
    state.body->setCollisionShape(shape);
    state.body->setWorldTransform(pose);
    state.body->setInterpolationWorldTransform(pose);
    state.builtMass = -1;  // settings are applied again with the new shape
    ApplyBodySettings(body);
}

// Runs before every step as well as after a rebuild, so plain fields such as mass, drag or
// useGravity take effect without a call to MarkDirty. The costly part is done only when the body
// is out of the world or its mass or kinematic setting has changed.
void PhysicsScene::ApplyBodySettings(Rigidbody& body) {
    Rigidbody::State& state = *body._state;
    btRigidBody& rb = *state.body;
    const bool placeholder = state.parts.empty();
    const bool kinematic = body.isKinematic;
    // Bullet treats a mass of 0 as immovable, so a non-kinematic body keeps at least 0.0001.
    const float mass = std::max(body.mass, 1e-4f);
    const bool inWorld = rb.isInWorld();
    if (!inWorld || kinematic != state.builtKinematic || mass != state.builtMass) {
        // Group and mask are fixed when a body is added, so going kinematic or back means leaving
        // the world and joining it again.
        if (inWorld) _world->removeRigidBody(&rb);
        state.builtKinematic = kinematic;
        state.builtMass = mass;
        int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (placeholder) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rb.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb.setMassProps(kinematic ? 0 : mass, inertia);
        rb.updateInertiaTensor();
        rb.setActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        if (kinematic) {
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            _world->addRigidBody(&rb, SceneryGroup, DynamicGroup);
        } else {
            // setActivationState doesn't leave DISABLE_DEACTIVATION, which a body that was
            // kinematic still has, so the state is forced.
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0);
            _world->addRigidBody(&rb, DynamicGroup, btBroadphaseProxy::AllFilter);
        }
    }
    rb.setGravity(body.useGravity && !kinematic ? ToBt(_physics.gravity) : btVector3(0, 0, 0));
    rb.setDamping(Clamp(body.drag, 0.0f, 1.0f), Clamp(body.angularDrag, 0.0f, 1.0f));
    // `inWorld` was read before the block above, so a body that BuildBodyShape took out gets
    // values for its new shape. With a bounding radius of 1, sweeping starts when a step moves the
    // body more than 0.5 units, with a ball of radius 0.4; a threshold of 0 turns it off.
    if (body.continuous != state.builtContinuous || !inWorld) {
        state.builtContinuous = body.continuous;
        if (body.continuous) {
            btVector3 center;
            btScalar radius;
            rb.getCollisionShape()->getBoundingSphere(center, radius);
            rb.setCcdMotionThreshold(radius * 0.5f);
            rb.setCcdSweptSphereRadius(radius * 0.4f);
        } else {
            rb.setCcdMotionThreshold(0);
            rb.setCcdSweptSphereRadius(0);
        }
    }
}

void PhysicsScene::SyncBody(Rigidbody& body) {
    Rigidbody::State& state = *body._state;
    state.dirty = false;
    if (!state.registered) return;
    state.depth = DepthOf(body.Owner());
    if (state.shapeStale || !state.body) {
        BuildBodyShape(body);
        return;
    }
    // The object was moved by someone else: the body jumps there.
    const Object& object = body.Owner();
    const btTransform pose = ToBt(object.Position(), object.Rotation()) * state.centerOffset;
    state.body->setWorldTransform(pose);
    state.body->setInterpolationWorldTransform(pose);
    // Without this Interpolate could blend the object from its old place to the new one.
    state.previous = pose;
    if (!body.isKinematic) state.body->activate(true);
    _world->updateSingleAabb(state.body.get());
}

// Joints.

void PhysicsScene::Register(CharacterJoint& joint) {
    CharacterJoint::State& state = *joint._state;
    if (state.registered) return;
    state.registered = true;
    _joints.push_back(&joint);
}

void PhysicsScene::Unregister(CharacterJoint& joint) {
    CharacterJoint::State& state = *joint._state;
    if (!state.registered) return;
    state.registered = false;
    EraseValue(_joints, &joint);
    if (state.constraint) _world->removeConstraint(state.constraint.get());
    state.constraint.reset();
    state.builtValues.clear();
}

void PhysicsScene::SyncJoint(CharacterJoint& joint) {
    CharacterJoint::State& state = *joint._state;
    Rigidbody* own = joint.Owner().Get<Rigidbody>();
    Rigidbody* other = joint.connectedBody.Get();
    btRigidBody* a =
        own && own->_state && own->_state->registered ? own->_state->body.get() : nullptr;
    btRigidBody* b =
        other && other->_state && other->_state->registered ? other->_state->body.get() : nullptr;
    const Vec3 scale = joint.Owner().WorldScale();
    // A joint field that the constraint is built from belongs in this list, or changing it has no
    // effect until something else forces a rebuild. The anchor is stored scaled, so a change of
    // scale counts as well.
    const std::vector<float> values{joint.anchor.x * scale.x,
                                    joint.anchor.y * scale.y,
                                    joint.anchor.z * scale.z,
                                    joint.axis.x,
                                    joint.axis.y,
                                    joint.axis.z,
                                    joint.swingAxis.x,
                                    joint.swingAxis.y,
                                    joint.swingAxis.z,
                                    joint.lowTwistLimit.limit,
                                    joint.highTwistLimit.limit,
                                    joint.swing1Limit.limit,
                                    joint.swing2Limit.limit,
                                    joint.lowTwistLimit.bounciness,
                                    float(joint.enablePreprocessing)};
    if (state.constraint && state.bodyA == a && state.bodyB == b && state.builtValues == values) {
        return;
    }
    if (state.constraint) _world->removeConstraint(state.constraint.get());
    state.constraint.reset();
    state.bodyA = a;
    state.bodyB = b;
    state.builtValues = values;
    // With no constraint made, the test above fails next time too, so a joint that waits for a
    // body is tried again each step. If connectedBody is set, the joint waits for it rather than
    // being built with one body.
    if (!a || (other && !b)) return;

    // The joint's frame: x along the twist axis, z along the swing axis, in the object's space.
    Vec3 twist = Normalized(joint.axis);
    if (LengthSquared(twist) < 1e-8f) twist = Axis::Right;
    // Takes out the part of the swing axis that lies along the twist: twist (1, 0, 0) and swing
    // (1, 1, 0) leave (0, 1, 0). If nothing is left, a perpendicular is made from up, or from
    // forward when the twist is nearly vertical.
    Vec3 swing = joint.swingAxis - twist * Dot(joint.swingAxis, twist);
    if (LengthSquared(swing) < 1e-8f) {
        swing = std::abs(twist.y) < 0.9f ? Cross(twist, Axis::Up) : Cross(twist, Axis::Forward);
    }
    swing = Normalized(swing);
    // z cross x gives y, so the three axes form a right-handed basis; the matrix below takes them
    // as its columns.
    const Vec3 third = Cross(swing, twist);
    // The twist range need not be even: the frame turns to its middle.
    const float low = joint.lowTwistLimit.limit, high = joint.highTwistLimit.limit;
    const float twistMiddle = (std::min(low, high) + std::max(low, high)) * 0.5f * Deg2Rad;
    // Half the range, kept at 0.5 degrees or more: limits of -20 and 70 give 45, equal limits give
    // 0.5.
    const float twistSpan = std::max(std::abs(high - low) * 0.5f, 0.5f) * Deg2Rad;
    btMatrix3x3 basis(twist.x, third.x, swing.x, twist.y, third.y, swing.y, twist.z, third.z,
                      swing.z);
    btMatrix3x3 turn;
    turn.setRotation(btQuaternion(btVector3(1, 0, 0), twistMiddle));
    basis = basis * turn;
    const Vec3 anchor = joint.anchor * scale;
    const btTransform inObject(basis, ToBt(anchor));
    // The anchor is measured from the object's origin, but Bullet wants it from the centre of
    // mass: anchor (0, 1, 0) with centre offset (0, 0.4, 0) becomes (0, 0.6, 0).
    const btTransform frameA = own->_state->centerOffset.inverse() * inObject;
    const btTransform worldFrame = a->getWorldTransform() * frameA;
    std::unique_ptr<btConeTwistConstraint> constraint;
    if (b) {
        // Both frames coincide in the world at this moment, so the bodies' relative pose at build
        // time is the one the joint measures from.
        const btTransform frameB = b->getWorldTransform().inverse() * worldFrame;
        constraint = std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB);
    } else {
        constraint = std::make_unique<btConeTwistConstraint>(*a, frameA);
    }
    const float swing1 = std::max(std::abs(joint.swing1Limit.limit), 0.5f) * Deg2Rad;
    const float swing2 = std::max(std::abs(joint.swing2Limit.limit), 0.5f) * Deg2Rad;
    const float bounce = Clamp01(joint.lowTwistLimit.bounciness);
    // Bullet's swing span 1 turns about the frame's z axis, span 2 about its y axis.
    constraint->setLimit(swing1, swing2, twistSpan, 0.9f, 0.3f, 1.0f - bounce * 0.5f);
    constraint->setDamping(0.05f);
    // A firm joint: errors are taken out quickly and the joint gives little, so limbs neither
    // stretch away from each other nor shake.
    for (int axis = 0; axis < 6; ++axis) {
        constraint->setParam(BT_CONSTRAINT_ERP, 0.8f, axis);
        constraint->setParam(BT_CONSTRAINT_CFM, 0.0f, axis);
    }
    // A joint asks for at least 20 passes even if the world is set lower. The number is taken when
    // the constraint is built.
    constraint->setOverrideNumSolverIterations(std::max(_physics.solverIterations, 20));
    state.constraint = std::move(constraint);
    // Joined bodies overlap at the joint; letting them collide would push them apart.
    _world->addConstraint(state.constraint.get(), true);
    a->activate(true);
    if (b) b->activate(true);
}

// Filters.

Collider* PhysicsScene::ColliderOf(const btCollisionObject* object, int part) {
    if (!object) return nullptr;
    if (object->getUserIndex() == int(BodyKind::Collider)) {
        return static_cast<Collider*>(object->getUserPointer());
    }
    if (object->getUserIndex() == int(BodyKind::Rigidbody)) {
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        const auto& parts = body->_state->parts;
        if (parts.empty()) return nullptr;
        // With a single part the body uses that shape without a compound, so `part` is no child
        // index then. An index out of range, such as -1, also falls back to the first part.
        if (parts.size() == 1 || part < 0 || part >= int(parts.size())) return parts.front();
        return parts[std::size_t(part)];
    }
    return nullptr;
}

const std::vector<Collider*>* PhysicsScene::BodyParts(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != int(BodyKind::Rigidbody)) return nullptr;
    return &static_cast<const Rigidbody*>(object->getUserPointer())->_state->parts;
}

bool PhysicsScene::MayCollide(const Collider& a, const Collider& b) const {
    if (LayersIgnored(a.Owner().layer, b.Owner().layer)) return false;
    return !PairIgnored(a, b);
}

// One forbidden pair of parts is enough to keep the two objects apart as a whole. A body without
// parts gives an empty span and passes.
bool PhysicsScene::MayCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    // A body stands for all the colliders on its object.
    const auto partsOf = [](const btCollisionObject* object, Collider*& single) {
        single = nullptr;
        if (const std::vector<Collider*>* parts = BodyParts(object)) {
            return std::span<Collider* const>(*parts);
        }
        // The span points at the caller's `single`, so that variable must outlive it; hence
        // singleA and singleB stand outside the loops.
        single = ColliderOf(object);
        return single ? std::span<Collider* const>(&single, 1) : std::span<Collider* const>();
    };
    Collider* singleA;
    Collider* singleB;
    for (const Collider* ca : partsOf(a, singleA)) {
        for (const Collider* cb : partsOf(b, singleB)) {
            if (!MayCollide(*ca, *cb)) return false;
        }
    }
    return true;
}

void PhysicsScene::IgnorePair(const Collider& a, const Collider& b, bool ignore) {
    if (&a == &b || ignore == PairIgnored(a, b)) return;
    // Each pair is stored under both ids, so PairIgnored needs one lookup and Forget can find a
    // collider's partners. The early return above keeps an id from being listed twice.
    const auto link = [&](Id from, Id to) {
        auto& list = _ignoredPairs[from];
        if (ignore) {
            list.push_back(to);
        } else {
            list.erase(std::remove(list.begin(), list.end(), to), list.end());
            if (list.empty()) _ignoredPairs.erase(from);
        }
    };
    link(a.GetId(), b.GetId());
    link(b.GetId(), a.GetId());
    for (const Collider* c : {&a, &b}) {
        if (!c->_state) continue;
        if (c->_state->object) Refilter(c->_state->object.get());
        if (c->_state->body && c->_state->body->_state->body) {
            Refilter(c->_state->body->_state->body.get());
        }
    }
}

bool PhysicsScene::PairIgnored(const Collider& a, const Collider& b) const {
    if (_ignoredPairs.empty()) return false;
    const auto found = _ignoredPairs.find(a.GetId());
    if (found == _ignoredPairs.end()) return false;
    return std::find(found->second.begin(), found->second.end(), b.GetId()) != found->second.end();
}

void PhysicsScene::Forget(const Collider& collider) {
    const auto found = _ignoredPairs.find(collider.GetId());
    if (found == _ignoredPairs.end()) return;
    // Since pairs are stored on both sides, `_ignoredPairs[other]` finds an existing list.
    // IgnorePair refuses a collider paired with itself, so erasing `other` never frees the list
    // being walked.
    for (Id other : found->second) {
        auto& list = _ignoredPairs[other];
        list.erase(std::remove(list.begin(), list.end(), collider.GetId()), list.end());
        if (list.empty()) _ignoredPairs.erase(other);
    }
    _ignoredPairs.erase(collider.GetId());
}

void PhysicsScene::IgnoreLayers(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        // The table stays symmetric: ignoring layers 3 and 5 sets bit 5 of entry 3 and bit 3 of
        // entry 5.
        _layerIgnores[a] |= 1u << b;
        _layerIgnores[b] |= 1u << a;
    } else {
        _layerIgnores[a] &= ~(1u << b);
        _layerIgnores[b] &= ~(1u << a);
    }
    // Pairs made before the change are judged again.
    for (int i = 0; i < _world->getNumCollisionObjects(); ++i) {
        Refilter(_world->getCollisionObjectArray()[i]);
    }
}

void PhysicsScene::Refilter(btCollisionObject* object) {
    // Without a broadphase handle the object isn't in the world and has no pairs to clear.
    if (!object->getBroadphaseHandle()) return;
    _world->getPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), _dispatcher.get());
    object->activate(true);
}

// The frame.

void PhysicsScene::Sync() {
    // A collider's new shape can make its body stale, so colliders go first.
    while (!_dirtyColliders.empty()) {
        Collider* collider = _dirtyColliders.back();
        _dirtyColliders.pop_back();
        SyncCollider(*collider);
    }
    // Controllers read their fields rather than announcing changes.
    for (CharacterController* controller : _controllers) {
        const Vec4 shape{controller->radius, controller->height, controller->center.x,
                         controller->center.y + controller->center.z * 1e3f};
        if (shape != controller->_builtShape) {
            controller->_builtShape = shape;
            controller->_state->shapeStale = true;
            SyncCollider(*controller);
        }
    }
    while (!_dirtyBodies.empty()) {
        Rigidbody* body = _dirtyBodies.back();
        _dirtyBodies.pop_back();
        SyncBody(*body);
    }
}

void PhysicsScene::Step(float dt) {
    Sync();
    btContactSolverInfo& solver = _world->getSolverInfo();
    solver.m_numIterations = std::max(1, _physics.solverIterations);
    _world->setGravity(ToBt(_physics.gravity));
    for (Rigidbody* body : _bodies) {
        if (!body->_state->body) continue;
        ApplyBodySettings(*body);
        // Taken before the simulation moves the body: Interpolate blends from this pose to the one
        // after the step.
        body->_state->previous = body->_state->body->getWorldTransform();
    }
    for (CharacterJoint* joint : _joints) SyncJoint(*joint);
    // With 0 substeps Bullet advances once by dt and keeps no remainder of its own, so the caller
    // sets the fixed rate.
    _world->stepSimulation(dt, 0, dt);
    for (Rigidbody* body : _bodies) {
        btRigidBody* rb = body->_state->body.get();
        if (!rb || body->isKinematic) continue;
        const btVector3 spin = rb->getAngularVelocity();
        const float limit = std::max(body->maxAngularVelocity, 0.0f);
        // Shortens the spin but keeps its axis: 10 radians a second with a limit of 7 becomes 7. A
        // spin of zero never gets here, so normalized() has a length to divide by.
        if (spin.length2() > limit * limit) rb->setAngularVelocity(spin.normalized() * limit);
    }
    WriteBack(false, 1);
}

void PhysicsScene::Interpolate(float ahead) {
    for (Rigidbody* body : _bodies) {
        // One interpolating body is enough to start, since WriteBack goes through all of them;
        // with none, the poses written by Step stand.
        if (body->interpolate && !body->isKinematic) return WriteBack(true, ahead);
    }
}

void PhysicsScene::WriteBack(bool interpolated, float ahead) {
    static thread_local std::vector<Rigidbody*> order;
    order.clear();
    for (Rigidbody* body : _bodies) {
        if (body->_state->body && !body->isKinematic && body->_state->body->isActive()) {
            order.push_back(body);
        }
    }
    if (order.empty()) return;
    // Parents come first: moving a parent carries its children along, so a child's own pose has to
    // be written after it.
    std::stable_sort(order.begin(), order.end(), [](const Rigidbody* a, const Rigidbody* b) {
        return a->_state->depth < b->_state->depth;
    });
    _writingBack = true;
    for (Rigidbody* body : order) {
        const Rigidbody::State& state = *body->_state;
        btTransform pose = state.body->getWorldTransform();
        if (interpolated && body->interpolate) {
            const btTransform& from = state.previous;
            const float t = Clamp01(ahead);
            // Only the object gets the blended pose; the Bullet body keeps the simulated one. With
            // t = 0.25, a move from y = 0 to y = 4 shows y = 1.
            pose.setOrigin(from.getOrigin().lerp(pose.getOrigin(), t));
            pose.setRotation(from.getRotation().slerp(pose.getRotation(), t));
        } else if (interpolated) {
            continue;
        }
        // Undoes the centre offset: a body at (3, 5, 0) with offset (0, 1, 0) and no rotation puts
        // its object at (3, 4, 0).
        const btTransform objectPose = pose * state.centerOffset.inverse();
        body->Owner().SetPose(ToVec(objectPose.getOrigin()), ToQuat(objectPose.getRotation()));
    }
    _writingBack = false;
}

}  // namespace veil
