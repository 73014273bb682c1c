#pragma once

#include "game/bots/BotSeekController.h"

namespace veil {

class Material;

/// The seekers' armament: a copy of the player's gun in each seeker's hand, the shot with its
/// rate, animation and sound, the bullet and its tracer, and what a hit means: the hiding player
/// is caught, a hider bot falls and counts as found. A seeker catches by its bullet, not by
/// being near.
class SeekerGuns {
public:
    using SeekBot = BotSeekController::SeekBot;

    explicit SeekerGuns(BotSeekController& owner) : _c(owner) {}

    void AttachGunsToSeekers();
    /// Sets the weight of the animator's "Gun" layer; nothing without one.
    static void SetGunPose(Animator* anim, bool on);
    void FireAtTarget(SeekBot& seeker, Object* target, bool targetIsPlayer);
    Vec3 SeekerMuzzle(SeekBot& seeker, const Vec3& aimPoint);
    void SpawnSeekerBullet(SeekBot& seeker, const Vec3& origin, const Vec3& direction,
                           Object* target, bool targetIsPlayer);
    void AddTracer(Object& bullet);
    void FoundHider(SeekBot* seeker, Object* hider);

private:
    void OnBulletHit(int shooter, Ref<Object> target, bool targetIsPlayer, Object* hit);

    BotSeekController& _c;
};

}  // namespace veil
