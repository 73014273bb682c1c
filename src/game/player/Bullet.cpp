/*
 * Moves a projectile by sweeping a ball over the distance it covers in the frame and acting on the
 * closest collider that may stop it. Valid filters the sweep's results using the shooter,
 * BlocksShot and IsCharacter. A hit goes through OnHit, which reports it and destroys the object;
 * otherwise the bullet advances and ages until maxLife. Init or InitShot has to set the shooter
 * before the first update, or the bullet can strike whoever fired it.
 */
#include "game/player/Bullet.h"

#include "game/bots/BotHideController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace veil {

void Bullet::Init(BotHideController* h, Object* shooter) {
    hide = h;
    owner = shooter;
}

void Bullet::InitShot(Object* shooter, HitCallback cb) {
    owner = shooter;
    // This callback wins over hide in OnHit, so a bullet that has both reports only here.
    onHitCb = std::move(cb);
}

void Bullet::OnUpdate(float dt) {
    Object& self = Owner();
    // At speed 160 and 60 frames a second a step is about 2.7 units, enough to jump a thin wall if
    // only the end point were tested.
    const float step = speed * dt;
    const Ray ray{self.Position(), Normalized(self.Forward())};
    const int count = Use<Physics>().SphereCastAll(ray, radius, step, Layers::DefaultRaycast, _hits,
                                                   Triggers::Ignore, MaxHits);
    // The closest hit is searched for rather than taken from the front, so the result does not
    // depend on the order of _hits, and rejected colliders cannot hide a valid one behind them.
    const RayHit* nearest = nullptr;
    for (int i = 0; i < count; ++i) {
        const RayHit& hit = _hits[static_cast<std::size_t>(i)];
        if (Valid(hit) && (!nearest || hit.distance < nearest->distance)) nearest = &hit;
    }
    if (nearest) {
        self.SetPosition(nearest->point);
        OnHit(&nearest->collider->Owner());
        return;
    }
    self.SetPosition(ray.At(step));
    life += dt;
    if (life >= maxLife) self.Destroy();
}

bool Bullet::Valid(const RayHit& hit) const {
    if (!hit.collider) return false;
    Object& struck = hit.collider->Owner();
    // IsUnder covers the shooter's child objects too, such as a held gun. Without an owner this
    // test is skipped.
    if (owner && struck.IsUnder(owner)) return false;
    return !passThroughProps || IsCharacter(hit.collider) || BlocksShot(&struck);
}

void Bullet::OnHit(Object* target) {
    Log::Info("[Bullet] Trúng mục tiêu: {}", target ? target->name : std::string());
    if (onHitCb) {
        onHitCb(target);
    } else if (hide) {
        hide->TryShoot(target);
    }
    Owner().Destroy();
}

bool Bullet::BlocksShot(const Object* object) {
    if (!object) return false;
    const std::string& name = object->name;
    // Tested first because a floor can also match a later rule: "Room_Floor" has the head "Room",
    // yet must not stop the shot.
    if (name.find("Floor") != std::string::npos) return false;
    const std::size_t underscore = name.find('_');
    // The head is the text before the first underscore, so "RoomA_Wall" gives "RoomA". A name with
    // no underscore, or one that starts with it, is used whole.
    const std::string_view head = underscore != std::string::npos && underscore > 0
                                      ? std::string_view(name).substr(0, underscore)
                                      : std::string_view(name);
    const auto contains = [&](const char* part) { return name.find(part) != std::string::npos; };
    return head.starts_with("Room") || head.starts_with("Window") || head.ends_with("Door") ||
           contains("Wallpaper") || contains("WindowPane") || contains("Walls") || contains("Roof");
}

bool Bullet::IsCharacter(const Collider* collider) {
    if (!collider) return false;
    return dynamic_cast<const CharacterController*>(collider) ||
           collider->Owner().GetInParents<Animator>();
}

void Bullet::CopyTo(Object& copy) const {
    // Only the settings are copied. Shooter, hider controller, callback and flight time belong to
    // one shot, so each copy needs its own Init or InitShot.
    Bullet& made = copy.Add<Bullet>();
    made.speed = speed;
    made.maxLife = maxLife;
    made.radius = radius;
    made.passThroughProps = passThroughProps;
}

}  // namespace veil
