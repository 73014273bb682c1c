// Where an object is. The world pose is worked out when it is asked for.
#include "engine/scene/Component.h"

namespace veil {

void Object::SetLocalPosition(const Vec3& position) { SetLocalPose(position, _localRotation); }

void Object::SetLocalRotation(const Quat& rotation) { SetLocalPose(_localPosition, rotation); }

void Object::SetLocalScale(const Vec3& scale) {
    if (scale == _localScale) return;
    _localScale = scale;
    MarkStale();
}

void Object::SetLocalPose(const Vec3& position, const Quat& rotation) {
    // An equal pose returns early, so components get no OnMoved for it.
    if (position == _localPosition && rotation == _localRotation) return;
    _localPosition = position;
    _localRotation = rotation;
    MarkStale();
}

void Object::SetPosition(const Vec3& position) {
    // A root has no parent space, so its world position is its local one.
    SetLocalPosition(_parent ? _parent->ToLocal(position) : position);
}

void Object::SetRotation(const Quat& rotation) {
    // World rotation is parent times local, so the parent's is undone from the left. The conjugate
    // is an inverse only for unit quaternions, which is why the result is normalised before it is
    // stored.
    const Quat local = _parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation;
    SetLocalRotation(glm::normalize(local));
}

void Object::SetPose(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Object::Rotate(const Vec3& axis, float degrees) {
    // Multiplying on the left turns about a world axis, not the object's own.
    SetRotation(AngleAxis(degrees, axis) * Rotation());
}

Vec3 Object::ToLocal(const Vec3& worldPoint) const {
    return glm::inverse(glm::mat3(WorldMatrix())) * (worldPoint - Position());
}

void Object::MarkStale() {
    // Once stale, the walk stops here: the descendants were marked along with it, and further
    // moves send no OnMoved until the pose has been worked out again.
    if (std::exchange(_stale, true)) return;
    for (Object* child : _children) child->MarkStale();
    for (const auto& component : _components) component->OnMoved();
}

void Object::UpdateWorldPose() const {
    _worldMatrix = Compose(_localPosition, _localRotation, _localScale);
    _worldRotation = _localRotation;
    _worldScale = _localScale;
    if (_parent) {
        // Must come before the next two lines, which read the parent's cached fields directly and
        // count on this call to have refreshed them.
        _worldMatrix = _parent->WorldMatrix() * _worldMatrix;
        _worldRotation = _parent->_worldRotation * _localRotation;
        _worldScale *= _parent->_worldScale;
    }
    _stale = false;
    ++_poseVersion;
}

}  // namespace veil
