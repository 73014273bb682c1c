#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace veil {

class Animator;
class CharacterController;
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;

/// Turns an animated character with the rig's bone names into a tumbling body of twelve jointed
/// parts when it is shot or caught, and back again. Everything it needs it builds on the first
/// throw; Teardown removes all of it and the component itself.
class Ragdoll : public Component {
public:
    float launchSpeed = 11;        ///< World units per second along the shot, for every part.
    float upBoost = 4.5f;          ///< World units per second upward, so that it tumbles.
    float hitImpulse = 70;         ///< Impulse at the part nearest the hit.
    float spin = 7;                ///< Bound of the random spin per axis, radians per second.
    float twistLimit = 25;         ///< Degrees either way.
    float swingLimit = 48;         ///< Degrees, both swing axes.
    float autoDespawnSeconds = 3;  ///< Game seconds until a despawning body is hidden.

    static constexpr const char* Prefix = "mixamorig:";
    static constexpr int IgnoreRaycastLayer = 2;

    /// One bone that became a body.
    struct Part {
        Ref<Object> tf;
        Ref<Rigidbody> rb;
        Ref<Collider> col;
        Vec3 lp;  ///< The bone's local position when built.
        Quat lr;  ///< Its local rotation when built.
    };
    /// A row of the body plan; names are bone suffixes after the prefix.
    struct Def {
        const char* bone;
        const char* parent;  ///< None for the root part.
        const char* tip;
        int shape;  ///< 0 capsule, 1 box, 2 sphere.
        float mass;
    };
    static const std::vector<Def> Defs;

    /// Throws the character along `dir` from `hitPoint`; none when it has no bones to throw.
    static Ragdoll* Trigger(Object* character, const Vec3& hitPoint, const Vec3& dir,
                            float forceScale, bool autoDespawn);
    /// True when the body is, or already was, thrown.
    bool Activate(const Vec3& worldHitPoint, const Vec3& worldDir, float forceScale,
                  bool autoDespawn);
    /// Back to the animation; the bodies stay for the next throw.
    void Deactivate();
    /// Back to the animated character as it was, without anything this added.
    void Teardown();
    bool IsRagdolling() const { return _ragdolling; }
    const std::vector<Part>& Parts() const { return parts; }

private:
    void OnUpdate(float dt) override;

    void Resolve();
    Object* B(const char* suffix) const;
    void Build();
    void AddJoints(const std::map<std::string, Ref<Rigidbody>>& bodies);
    Collider* MakeCollider(Object& bt, const Def& def);
    void Throw(const Vec3& worldHitPoint, const Vec3& dir, float forceScale);

    bool _ragdolling = false;
    Ref<Animator> anim;
    Ref<CharacterController> cc;
    bool built = false;
    bool ccWasEnabled = false;
    bool despawnArmed = false;
    float despawnTimer = 0;
    std::vector<Part> parts;
    std::map<std::string, Ref<Object>> map;
};

}  // namespace veil
