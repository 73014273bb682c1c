/*
 * Ties a component to a Bullet body that lives in its state and is kept current by the physics
 * scene. OnEnable makes the state and registers it, OnDisable and the destructor unregister it,
 * and OnMoved lists it for the next sync. Reads and pushes go through Live, which syncs pending
 * changes first. With no live body, vectors read as zero, the centre of mass as the object's
 * position, and pushes do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

PhysicsScene* SceneIfAny() {
    Physics* physics = World::Current().Find<Physics>();
    return physics ? &physics->Scene() : nullptr;
}

}  // namespace

// A single dirty or stale body makes this sync the whole scene. The state owns the result, so
// callers here use the pointer at once and keep none.
btRigidBody* Rigidbody::Live() const {
    if (!_state || !_state->registered) return nullptr;
    if (_state->dirty || _state->shapeStale || !_state->body) {
        if (PhysicsScene* scene = SceneIfAny()) scene->Sync();
    }
    return _state->body.get();
}

Rigidbody::Rigidbody() = default;

// OnDisable leaves the state in place, so a body disabled earlier is unregistered a second time
// here.
Rigidbody::~Rigidbody() {
    if (PhysicsScene* scene = SceneIfAny(); scene && _state) scene->Unregister(*this);
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* body = Live();
    return body ? ToVec(body->getLinearVelocity()) : Vec3{};
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (btRigidBody* body = Live(); body && !isKinematic) {
        body->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect.
        body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = Live();
    return body ? ToVec(body->getAngularVelocity()) : Vec3{};
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (btRigidBody* body = Live(); body && !isKinematic) {
        body->setAngularVelocity(ToBt(velocity));
        body->activate(true);
    }
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    const btRigidBody* body = Live();
    return body ? ToVec(body->getWorldTransform().getOrigin()) : Owner().Position();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    AddForceAtPosition(force, WorldCenterOfMass(), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    btRigidBody* body = Live();
    if (!body || isKinematic || !IsFinite(force)) return;
    const btVector3 arm = ToBt(position) - body->getWorldTransform().getOrigin();
    // Bullet divides by mass, so the modes that disregard it multiply first: 3 on a mass of 2 goes
    // in as 6 and comes out as 3. The floor keeps that product above zero for a mass of 0.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force: body->applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: body->applyForce(ToBt(force * m), arm); break;
        case ForceMode::Impulse: body->applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: body->applyImpulse(ToBt(force * m), arm); break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* body = Live();
    if (!body || isKinematic || !IsFinite(torque)) return;
    switch (mode) {
        case ForceMode::Force: body->applyTorque(ToBt(torque)); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Without regard to mass: straight onto the spin.
            const float seconds = mode == ForceMode::Acceleration ? FrameTime::FixedDt : 1.0f;
            // An acceleration becomes the spin gained in one fixed step, added at once rather than
            // gathered until the step.
            body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque) * seconds);
            break;
        }
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    const Vec3 center = WorldCenterOfMass();
    // Lowering the origin tilts the push upwards but also lengthens the distance that fades it. A
    // blast of 100 at the origin with radius 10 and modifier 3 meets a body at (4, 0, 0) from (0,
    // -3, 0): distance 5, fade 0.5, push (40, 30, 0). A radius of 0 or less means no limit and no
    // fading.
    const Vec3 from = position - Vec3(0, upwardsModifier, 0);
    const Vec3 away = center - from;
    const float distance = Length(away);
    if (radius > 0 && distance > radius) return;
    const float fade = radius > 0 ? 1.0f - distance / radius : 1.0f;
    const Vec3 direction = distance > 1e-5f ? away / distance : Axis::Up;
    AddForceAtPosition(direction * force * fade, center, mode);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = Live();
    return body && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Live()) body->activate(true);
}

void Rigidbody::CopyTo(Object& copy) const {
    auto& body = copy.Add<Rigidbody>();
    body.mass = mass;
    body.drag = drag;
    body.angularDrag = angularDrag;
    body.maxAngularVelocity = maxAngularVelocity;
    body.useGravity = useGravity;
    body.isKinematic = isKinematic;
    body.interpolate = interpolate;
    body.continuous = continuous;
    body.SetEnabled(Enabled());
}

void Rigidbody::OnEnable() {
    if (!_state) _state = std::make_unique<State>();
    World::Current().Use<Physics>().Scene().Register(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsScene* scene = SceneIfAny(); scene && _state) scene->Unregister(*this);
}

void Rigidbody::OnMoved() {
    if (!_state || !_state->registered) return;
    PhysicsScene* scene = SceneIfAny();
    // A dynamic body's own write-back must not list it as moved, or the simulated pose would be
    // fed back in as a change. A kinematic one follows its object, so its moves count even then.
    if (!scene || (scene->WritingBack() && !isKinematic)) return;
    scene->MarkDirty(*this);
}

}  // namespace veil
