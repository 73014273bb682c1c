/*
 * Links colliders to the physics scene and builds their Bullet shapes. Enabling creates the state
 * once and registers the collider; from then on setters and moves only mark it dirty in the scene,
 * and disabling or destruction unregisters it. Each shape is made from the local fields and the
 * world scale, so the setters must go through ShapeChanged for a built shape to be noticed as out
 * of date.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

PhysicsScene* SceneIfAny() {
    Physics* physics = World::Current().Find<Physics>();
    return physics ? &physics->Scene() : nullptr;
}

float Largest(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    if (PhysicsScene* scene = SceneIfAny()) {
        // State exists only after a first enable, but Forget runs for a collider that was never
        // enabled too.
        if (_state) scene->Unregister(*this);
        scene->Forget(*this);
    }
}

veil::Bounds Collider::Bounds() const {
    const Vec3 scale = Owner().WorldScale();
    std::unique_ptr<btCollisionShape> made;
    const btCollisionShape* shape = nullptr;
    // The built shape serves only while its scale and values still hold. Otherwise a temporary one
    // is made, so a size set just now already shows in the result; the state is left as it was.
    if (_state && _state->shape && _state->builtScale == scale && !_state->shapeStale) {
        shape = _state->shape.get();
    } else {
        made = MakeShape(scale);
        shape = made.get();
    }
    if (!shape) {
        // A mesh that only rays meet has no shape; its triangles still have a place.
        const auto* mesh = dynamic_cast<const MeshCollider*>(this);
        if (mesh && mesh->mesh() && !mesh->mesh()->positions.empty()) {
            return mesh->mesh()->ComputeBounds().Transformed(Owner().WorldMatrix());
        }
        return veil::Bounds::Around(Owner().ToWorld(LocalCenter()));
    }
    btVector3 min, max;
    shape->getAabb(PhysicsScene::ShapePose(*this), min, max);
    return {ToVec(min), ToVec(max)};
}

Rigidbody* Collider::AttachedBody() const { return _state ? _state->body : nullptr; }

void Collider::ShapeChanged() {
    // Before the first enable there is no shape to outdate, so the new value just waits in its
    // field.
    if (!_state) return;
    _state->shapeStale = true;
    if (PhysicsScene* scene = SceneIfAny()) scene->MarkDirty(*this);
}

void Collider::OnEnable() {
    if (!_state) _state = std::make_unique<State>();
    World::Current().Use<Physics>().Scene().Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsScene* scene = SceneIfAny(); scene && _state) scene->Unregister(*this);
}

void Collider::OnMoved() {
    if (!_state || !_state->registered) return;
    PhysicsScene* scene = SceneIfAny();
    if (!scene) return;
    // A body that is writing its own pose back already knows where its parts are.
    if (scene->WritingBack() && _state->body && !_state->body->isKinematic) return;
    scene->MarkDirty(*this);
}

// Box.

void BoxCollider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) const {
    // Mirrored scales count by their size, and the floor keeps a zero size from making a flat box:
    // size 1 at scale -2 gives a half extent of 1.
    const Vec3 half = glm::max(glm::abs(_size * scale) * 0.5f, Vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet rounds a box's edges by its margin; keep that well inside thin boxes.
    shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.25f));
    return shape;
}

void BoxCollider::CopyTo(Object& copy) const {
    auto& box = copy.Add<BoxCollider>();
    box.isTrigger = isTrigger;
    box.SetCenter(_center);
    box.SetSize(_size);
    box.SetEnabled(Enabled());
}

// Sphere.

void SphereCollider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) const {
    // A radius of 0.5 at scale (1, -3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(std::max(std::abs(_radius) * Largest(scale), 1e-4f));
}

void SphereCollider::CopyTo(Object& copy) const {
    auto& sphere = copy.Add<SphereCollider>();
    sphere.isTrigger = isTrigger;
    sphere.SetCenter(_center);
    sphere.SetRadius(_radius);
    sphere.SetEnabled(Enabled());
}

// Capsule.

void CapsuleCollider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // MakeShape indexes the scale with this value, so it must stay within 0 to 2.
    _direction = Clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MakeCapsule(int axis, float radius, float height) {
    radius = std::max(radius, 1e-4f);
    // Bullet takes the length between the cap centres, not end to end: height 2 and radius 0.5
    // leave 1. A height below twice the radius leaves 0, a ball that is taller than the height
    // asked for.
    const float cylinder = std::max(height - 2 * radius, 0.0f);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    const float along = s[_direction];
    // The caps stay round, so the larger of the two cross scales wins: along y, scale (1, 2, 3)
    // turns radius 0.5 and height 2 into 1.5 and 4.
    const float across = std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
    return MakeCapsule(_direction, std::abs(_radius) * across, std::abs(_height) * along);
}

void CapsuleCollider::CopyTo(Object& copy) const {
    auto& capsule = copy.Add<CapsuleCollider>();
    capsule.isTrigger = isTrigger;
    capsule.SetCenter(_center);
    capsule.SetRadius(_radius);
    capsule.SetHeight(_height);
    capsule.SetDirection(_direction);
    capsule.SetEnabled(Enabled());
}

}  // namespace veil
