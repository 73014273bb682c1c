/*
 * Puts a joint into the physics scene when enabled and takes it out when disabled or destroyed.
 * The state made at the first enable survives a disable, and without it nothing is unregistered.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/scene/World.h"

namespace veil {

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
    Physics* physics = World::Current().Find<Physics>();
    if (physics && _state) physics->Scene().Unregister(*this);
}

void CharacterJoint::OnEnable() {
    if (!_state) _state = std::make_unique<State>();
    World::Current().Use<Physics>().Scene().Register(*this);
}

void CharacterJoint::OnDisable() {
    Physics* physics = World::Current().Find<Physics>();
    if (physics && _state) physics->Scene().Unregister(*this);
}

}  // namespace veil
