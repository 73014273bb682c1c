/*
 * Builds a template's copies in the current world, under a parent or as roots.
 */
#include "engine/scene/Template.h"

#include "engine/scene/World.h"

namespace veil {

Object& Template::Instantiate(Object* parent) const {
    Object& object = Object::Create(_name, parent);
    World::Current().GetLifecycle().BuildWhole([&] { _fill(object); });
    return object;
}

Object& Template::Instantiate(const Vec3& position, const Quat& rotation, Object* parent) const {
    Object* object = nullptr;
    // Wraps the other overload's build, so that the pose is set before the creation steps run.
    World::Current().GetLifecycle().BuildWhole([&] {
        object = &Instantiate(parent);
        object->SetPose(position, rotation);
    });
    return *object;
}

}  // namespace veil
