#pragma once

#include <memory>

#include "engine/scene/Component.h"

class btRigidBody;

namespace veil {

/// How a push is given: a force (mass × units / s², over one fixed step), an impulse (mass × units
/// / s, at once), or the same two without regard to mass.
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

/// Puts the object under the simulation, shaped by the colliders on the same object. A kinematic
/// body follows its object and pushes others; a dynamic one moves the object.
class Rigidbody : public Component {
public:
    float mass = 1;                ///< Kilograms, in effect; only ratios matter.
    float drag = 0;                ///< Share of the velocity lost per second.
    float angularDrag = 0.05f;     ///< Share of the spin lost per second.
    float maxAngularVelocity = 7;  ///< Radians per second.
    bool useGravity = true;
    bool isKinematic = false;
    /// Shows the pose between the last two steps, so that motion is smooth between frames.
    bool interpolate = false;
    /// Sweeps fast bodies so that they cannot pass through thin surfaces between two steps.
    bool continuous = false;

    Rigidbody();
    ~Rigidbody() override;

    /// World units per second.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    /// Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    /// The centre of mass in the world.
    Vec3 WorldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A push away from `position` that fades to nothing at `radius` (world units); the push
    /// point is lifted by `upwardsModifier` units so that bodies tend to rise.
    void AddExplosionForce(float force, const Vec3& position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;
    void CopyTo(Object& copy) const override;

private:
    friend class Physics;
    friend class PhysicsScene;
    friend class CastRunner;
    friend class CharacterJoint;

    struct State;
    /// The Bullet body, brought up to date first so that what was set this frame counts.
    btRigidBody* Live() const;

    std::unique_ptr<State> _state;
};

}  // namespace veil
