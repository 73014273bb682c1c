#pragma once

#include <functional>
#include <vector>

#include "engine/physics/RayHit.h"
#include "engine/scene/Component.h"

namespace veil {

class BotHideController;
class Collider;
class Material;
class Template;

/// The visible projectile of every gun: each frame it sweeps a ball ahead of itself, passes over
/// its shooter, stops at the nearest surface that may stop it, reports the hit and removes itself.
class Bullet : public Component {
public:
    using HitCallback = std::function<void(Object* target)>;

    float speed = 160;            ///< World units per second.
    float maxLife = 3;            ///< Seconds of flight before it removes itself.
    float radius = 0.6f;          ///< World units of the swept ball.
    Ref<BotHideController> hide;  ///< Told of a hit when there is no callback.
    Ref<Object> owner;            ///< The shooter: it and all under it are never hit.
    HitCallback onHitCb;          ///< Takes the place of the hider controller's hit test.
    float life = 0;               ///< Seconds flown.
    /// Only characters and shot-stopping room surfaces stop it; furniture and floor do not.
    bool passThroughProps = false;

    Bullet() { _hits.reserve(MaxHits); }

    /// The player's bullets.
    void Init(BotHideController* h, Object* shooter);
    /// The seeker bots' bullets.
    void InitShot(Object* shooter, HitCallback cb);
    void OnHit(Object* target);

    /// The game's one rule for room surfaces that stop a shot: walls, doors, windows and roofs,
    /// by name; never the floor.
    static bool BlocksShot(const Object* object);
    /// A character controller, or a collider on an animated object.
    static bool IsCharacter(const Collider* collider);

    /// The baked bullet: its model, with a Bullet carrying the settings baked with it. None when
    /// it is missing, and the guns then build their own.
    static std::shared_ptr<const Template> LoadTemplate();
    /// The glow that bullets trail; none when it is missing.
    static std::shared_ptr<Material> TrailMaterial();

protected:
    void CopyTo(Object& copy) const override;

private:
    static constexpr std::size_t MaxHits = 32;

    void OnUpdate(float dt) override;
    bool Valid(const RayHit& hit) const;

    std::vector<RayHit> _hits;
};

}  // namespace veil
