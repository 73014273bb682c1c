#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace veil {

class Animator;
class CharacterController;
class Object;
class Ragdoll;
class SkinnedMeshRenderer;

/// The parts of a bot that the hider and seeker controllers both hold, and the pose and colour it
/// had when a controller took it.
struct BotBody {
    Ref<Object> tf;
    Ref<Animator> anim;
    Ref<SkinnedMeshRenderer> smr;  ///< Its bounds' centre is the bot's eye.
    Ref<CharacterController> cc;
    Ref<Ragdoll> ragdoll;
    Vec3 originPos;
    Quat originRot;
    Color originColor = Colors::White;

    /// Takes the parts under that root, and its pose and body colour now.
    void Take(Object& root);
    /// Stands still without a pose, in the colour it was taken with.
    void Settle();
};

}  // namespace veil
