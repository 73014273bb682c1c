#pragma once

#include "engine/physics/Collider.h"

namespace veil {

/// Where the last Move touched something, as bits.
enum CollisionFlags : int {
    CollidedNone = 0,
    CollidedSides = 1,
    CollidedAbove = 2,
    CollidedBelow = 4
};

/// An upright capsule that walks by collide-and-slide: it climbs slopes up to `slopeLimit`, steps
/// onto ledges up to `stepOffset`, slides along walls, pushes itself out of overlaps and never
/// passes through a surface. It has no gravity of its own. The capsule and the step are in local
/// units and scale with the object. Colliders on its own object and below are never met; other
/// casts meet it as a capsule.
class CharacterController : public Collider {
public:
    float radius = 0.5f;             ///< Local units.
    float height = 2.0f;             ///< Local units, end to end.
    Vec3 center;                     ///< Local units, from the object's origin.
    float stepOffset = 0.3f;         ///< Local units: the tallest ledge walked onto.
    float slopeLimit = 45.0f;        ///< Degrees from level: the steepest slope walked up.
    float skinWidth = 0.08f;         ///< World units kept between the capsule and what it touches.
    float minMoveDistance = 0.001f;  ///< World units; shorter moves are dropped.

    /// Moves the object by `delta` (world units) as far as the world lets it; returns the
    /// CollisionFlags that the move met.
    int Move(const Vec3& delta);
    /// Like Move for `velocity` × `dt`.
    int SimpleMove(const Vec3& velocity, float dt) { return Move(velocity * dt); }

    /// The last Move ended on the ground.
    bool isGrounded() const { return _grounded; }
    int collisionFlags() const { return _flags; }
    /// World units per second of the last Move, as it turned out.
    Vec3 velocity() const { return _velocity; }

    /// The capsule in the world: bottom and top centres of its caps, and its radius.
    struct Capsule {
        Vec3 bottom;
        Vec3 top;
        float radius = 0;
    };
    Capsule WorldCapsule() const;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return center; }
    void OnEnable() override;
    void CopyTo(Object& copy) const override;

private:
    friend class PhysicsScene;

    bool _grounded = false;
    int _flags = CollidedNone;
    Vec3 _velocity;
    /// The shape values last built, to notice changes to the fields.
    Vec4 _builtShape{-1};
};

}  // namespace veil
