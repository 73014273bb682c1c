/*
 * Turns an animated character into jointed rigid bodies, throws it, and can put it back. The first
 * activation builds a body, a collider and joints on the bones it finds, all kept passive, and
 * records each bone's local pose. Throwing then wakes the parts, after the animator and the
 * character controller have been switched off. Deactivating makes the parts passive again and
 * restores the recorded pose, leaving them for another activation, while a teardown destroys them
 * along with the component.
 */
#include "game/player/Ragdoll.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Find.h"

namespace veil {

namespace {

constexpr int Capsule = 0, Box = 1, Sphere = 2;

/// The axis along which a vector is longest; ties go to x, then y.
int Dom(const Vec3& v) {
    // Signs do not matter: (-3, 2, 1) gives 0, the x axis.
    const Vec3 a = glm::abs(v);
    if (a.x >= a.y && a.x >= a.z) return 0;
    return a.y >= a.z ? 1 : 2;
}

}  // namespace

// The neck is only a tip: the head is jointed straight to the chest. Hands and feet get no body.
const std::vector<Ragdoll::Def> Ragdoll::Defs = {
    {"Hips", nullptr, "Spine1", Box, 2.5f},
    {"Spine1", "Hips", "Spine2", Box, 1.8f},
    {"Spine2", "Spine1", "Neck", Box, 1.8f},
    {"Head", "Spine2", "HeadTop_End", Sphere, 1},
    {"LeftArm", "Spine2", "LeftForeArm", Capsule, 0.9f},
    {"LeftForeArm", "LeftArm", "LeftHand", Capsule, 0.7f},
    {"RightArm", "Spine2", "RightForeArm", Capsule, 0.9f},
    {"RightForeArm", "RightArm", "RightHand", Capsule, 0.7f},
    {"LeftUpLeg", "Hips", "LeftLeg", Capsule, 1.5f},
    {"LeftLeg", "LeftUpLeg", "LeftFoot", Capsule, 1.2f},
    {"RightUpLeg", "Hips", "RightLeg", Capsule, 1.5f},
    {"RightLeg", "RightUpLeg", "RightFoot", Capsule, 1.2f},
};

// Reuses the character's Ragdoll if it has one. The result is null for no character or for a
// skeleton with none of the listed bones; a character already down gives its ragdoll, but the new
// hit adds no push.
Ragdoll* Ragdoll::Trigger(Object* character, const Vec3& hitPoint, const Vec3& dir,
                          float forceScale, bool autoDespawn) {
    if (!character) return nullptr;
    Ragdoll& ragdoll = character->GetOrAdd<Ragdoll>();
    return ragdoll.Activate(hitPoint, dir, forceScale, autoDespawn) ? &ragdoll : nullptr;
}

void Ragdoll::Resolve() {
    Object& self = Owner();
    anim = self.GetInChildren<Animator>(Include::Inactive);
    cc = self.Get<CharacterController>();
    const std::string_view prefix = Prefix;
    self.ForEach(Include::Inactive, [&](Object& bone) {
        // Keys are bone names without the prefix, as Defs spells them. If two bones share a name,
        // the one visited last wins.
        if (bone.name.starts_with(prefix)) map[bone.name.substr(prefix.size())] = &bone;
    });
}

Object* Ragdoll::B(const char* suffix) const {
    if (!suffix) return nullptr;
    const auto found = map.find(suffix);
    return found == map.end() ? nullptr : found->second.Get();
}

void Ragdoll::Build() {
    if (built) return;
    if (map.empty()) Resolve();
    std::map<std::string, Ref<Rigidbody>> bodies;
    for (const Def& def : Defs) {
        Object* bone = B(def.bone);
        // A missing bone only leaves a gap; the others still get their bodies.
        if (!bone) continue;
        Rigidbody& body = bone->GetOrAdd<Rigidbody>();
        body.mass = def.mass;
        body.useGravity = true;
        // Kinematic, with the collider off below, until Throw wakes the part, so building alone
        // moves nothing.
        body.isKinematic = true;
        body.interpolate = true;
        body.continuous = true;
        body.angularDrag = 0.05f;
        body.drag = 0.02f;
        body.maxAngularVelocity = 30;
        bodies[def.bone] = &body;
        Collider* collider = MakeCollider(*bone, def);
        if (collider) collider->SetEnabled(false);
        bone->layer = IgnoreRaycastLayer;
        // Records the pose of this moment, before physics has moved the bone. Deactivate returns
        // to it.
        parts.push_back({bone, &body, collider, bone->LocalPosition(), bone->LocalRotation()});
    }
    // A second pass, because a joint needs its parent's body to be in the map.
    AddJoints(bodies);
    built = true;
}

void Ragdoll::AddJoints(const std::map<std::string, Ref<Rigidbody>>& bodies) {
    for (const Def& def : Defs) {
        Object* bone = B(def.bone);
        if (!def.parent || !bone) continue;
        const auto parent = bodies.find(def.parent);
        // With no body for the parent the bone stays unjointed and falls on its own.
        if (parent == bodies.end() || !parent->second) continue;
        CharacterJoint& joint = bone->GetOrAdd<CharacterJoint>();
        joint.connectedBody = parent->second;
        joint.anchor = {};
        joint.enablePreprocessing = false;
        Vec3 axis{1, 0, 0};
        if (Object* tip = B(def.tip)) axis = Normalized(bone->ToLocal(tip->Position()));
        // A tip lying on the bone itself gives no direction, so x stands in.
        if (LengthSquared(axis) < 1e-4f) axis = {1, 0, 0};
        joint.axis = axis;
        // The swing axis must not run along the twist axis. A bone pointing along its own y
        // therefore swings about forward, the others about up.
        joint.swingAxis = std::abs(axis.y) < 0.9f ? Axis::Up : Axis::Forward;
        joint.lowTwistLimit = {-twistLimit, 0, 0};
        joint.highTwistLimit = {twistLimit, 0, 0};
        joint.swing1Limit = {swingLimit, 0, 0};
        joint.swing2Limit = {swingLimit, 0, 0};
    }
}

// Sizes follow the bone's length to its tip, in the bone's local units.
Collider* Ragdoll::MakeCollider(Object& bt, const Def& def) {
    const Object* tip = B(def.tip);
    const Vec3 v = tip ? bt.ToLocal(tip->Position()) : Vec3(0, 1, 0);
    // The minimum also keeps the capsule's radius limits in order: at 0.15 the upper one is
    // 0.0675, still above the lower 0.05.
    const float len = std::max(Length(v), 0.15f);
    const Vec3 centre = v / 2.0f;
    const int axis = Dom(v);
    if (def.shape == Box) {
        BoxCollider& box = bt.GetOrAdd<BoxCollider>();
        // Full length along the bone and nine tenths across: a length of 2 along y gives 1.8 by 2
        // by 1.8.
        Vec3 size(len * 0.9f);
        size[axis] = len;
        box.SetSize(size);
        box.SetCenter(centre);
        return &box;
    }
    if (def.shape == Sphere) {
        SphereCollider& sphere = bt.GetOrAdd<SphereCollider>();
        sphere.SetRadius(len * 0.5f);
        sphere.SetCenter(centre);
        return &sphere;
    }
    CapsuleCollider& capsule = bt.GetOrAdd<CapsuleCollider>();
    capsule.SetDirection(axis);
    capsule.SetHeight(len);
    capsule.SetRadius(Clamp(len * 0.22f, 0.05f, len * 0.45f));
    capsule.SetCenter(centre);
    return &capsule;
}

bool Ragdoll::Activate(const Vec3& worldHitPoint, const Vec3& worldDir, float forceScale,
                       bool autoDespawn) {
    if (_ragdolling) return true;
    Build();
    // Tested before the animator and controller are touched, so a character without usable bones
    // carries on as it was.
    if (parts.empty()) return false;
    despawnArmed = autoDespawn;
    _ragdolling = true;
    despawnTimer = autoDespawnSeconds;
    // A running animator would go on writing the bones that physics now has to move.
    if (anim) anim->SetEnabled(false);
    if (cc) {
        // Remembered so that Deactivate does not enable a controller that was already off.
        ccWasEnabled = cc->Enabled();
        cc->SetEnabled(false);
    }
    // Normalising a zero vector would give no valid direction, so a hit without one throws the
    // character forward.
    const Vec3 dir = LengthSquared(worldDir) > 1e-4f ? glm::normalize(worldDir) : Owner().Forward();
    Throw(worldHitPoint, dir, forceScale);
    return true;
}

void Ragdoll::Throw(const Vec3& worldHitPoint, const Vec3& dir, float forceScale) {
    const std::vector<CharacterController*> walkers = FindComponents<CharacterController>();
    Physics& physics = Use<Physics>();
    const Vec3 launch = (dir * launchSpeed + Axis::Up * upBoost) * forceScale;
    Random& random = Rng();
    const Part* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Part& part : parts) {
        if (part.col) {
            part.col->SetEnabled(true);
            for (const CharacterController* walker : walkers) {
                // Limbs pass through the other characters' controllers, so a fallen body neither
                // blocks nor shoves them. Its own controller is left out, as Activate has just
                // disabled it.
                if (walker != cc.Get()) physics.IgnoreCollision(*part.col, *walker);
            }
        }
        // Has to come before the velocities, which a kinematic body does not take up.
        part.rb->isKinematic = false;
        // The same launch for each part moves the body as a whole; only the random spin differs.
        part.rb->SetVelocity(launch);
        part.rb->SetAngularVelocity(
            {random.Range(-spin, spin), random.Range(-spin, spin), random.Range(-spin, spin)});
        const float d = LengthSquared(part.tf->Position() - worldHitPoint);
        if (d < best) {
            best = d;
            nearest = &part;
        }
    }
    if (nearest) {
        // Only the part nearest the hit gets the extra impulse, and its joints pass the jolt on.
        nearest->rb->AddForceAtPosition(dir * hitImpulse * forceScale, worldHitPoint,
                                        ForceMode::Impulse);
    }
}

void Ragdoll::OnUpdate(float dt) {
    if (!despawnArmed || !_ragdolling) return;
    despawnTimer -= dt;
    if (despawnTimer > 0) return;
    // Disarmed first, so that a character switched on again later is not hidden at once by the
    // spent timer.
    despawnArmed = false;
    Owner().SetActive(false);
}

void Ragdoll::Deactivate() {
    despawnArmed = false;
    _ragdolling = false;
    if (built) {
        for (const Part& part : parts) {
            if (part.rb) {
                // Speeds are cleared while the body is still dynamic, so none are left over for
                // the next time it wakes.
                part.rb->SetVelocity({});
                part.rb->SetAngularVelocity({});
                part.rb->isKinematic = true;
            }
            if (part.col) part.col->SetEnabled(false);
            if (part.tf) part.tf->SetLocalPose(part.lp, part.lr);
        }
        // Inside the built check, since before the first activation no controller state has been
        // saved.
        if (cc) cc->SetEnabled(ccWasEnabled);
    }
    // Comes after the pose is restored, so the animator takes over from the recorded bones and not
    // the fallen ones.
    if (anim) anim->SetEnabled(true);
}

void Ragdoll::Teardown() {
    Deactivate();
    for (const Part& part : parts) {
        if (part.tf) {
            // Joints go in a pass of their own before any body, because each ties its bone's body
            // to the parent's.
            if (auto* joint = part.tf->Get<CharacterJoint>()) joint->DestroyNow();
        }
    }
    for (const Part& part : parts) {
        if (part.col) part.col->DestroyNow();
        if (part.rb) part.rb->DestroyNow();
    }
    parts.clear();
    built = false;
    // Removes this component, so it has to stay the last statement. A later Trigger adds a fresh
    // one.
    DestroyNow();
}

}  // namespace veil
