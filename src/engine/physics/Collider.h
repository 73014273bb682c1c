#pragma once

#include <memory>

#include "engine/core/Bounds.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace veil {

class Rigidbody;

/// A shape that casts meet and bodies collide with. It follows its object's world pose and scale;
/// a disabled one, or one on an inactive object, is out of the world.
class Collider : public Component {
public:
    /// Casts may meet it, but bodies and character controllers pass through.
    bool isTrigger = false;

    Collider();
    ~Collider() override;

    /// The box around it in the world, as of now.
    veil::Bounds Bounds() const;
    /// The rigid body that this is part of: one on the same object.
    Rigidbody* AttachedBody() const;

protected:
    /// The shape in world units for the object's world scale; centred on the local origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const = 0;
    /// The shape's offset from the object's origin, in local units.
    virtual Vec3 LocalCenter() const { return {}; }
    /// Rays meet it, nothing else does.
    virtual bool RaysOnly() const { return false; }
    /// Call when a value that MakeShape reads has changed.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;

private:
    friend class Physics;
    friend class PhysicsScene;
    friend class CastRunner;
    friend bool StartsInside(const Collider& collider, const Vec3& point);
    friend class Rigidbody;

    struct State;
    std::unique_ptr<State> _state;
};

/// A box along the object's axes.
class BoxCollider : public Collider {
public:
    const Vec3& center() const { return _center; }
    const Vec3& size() const { return _size; }
    void SetCenter(const Vec3& center);
    void SetSize(const Vec3& size);  ///< Local units.

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return _center; }
    void CopyTo(Object& copy) const override;

private:
    Vec3 _center;
    Vec3 _size{1, 1, 1};
};

/// A ball; an uneven scale takes its largest part.
class SphereCollider : public Collider {
public:
    const Vec3& center() const { return _center; }
    float radius() const { return _radius; }
    void SetCenter(const Vec3& center);
    void SetRadius(float radius);  ///< Local units.

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return _center; }
    void CopyTo(Object& copy) const override;

private:
    Vec3 _center;
    float _radius = 0.5f;
};

/// A capsule along one of the object's axes; `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    const Vec3& center() const { return _center; }
    float radius() const { return _radius; }
    float height() const { return _height; }
    int direction() const { return _direction; }
    void SetCenter(const Vec3& center);
    void SetRadius(float radius);  ///< Local units.
    void SetHeight(float height);  ///< Local units, end to end.
    void SetDirection(int axis);   ///< 0 x, 1 y, 2 z.

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return _center; }
    void CopyTo(Object& copy) const override;

private:
    Vec3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = Y;
};

}  // namespace veil
