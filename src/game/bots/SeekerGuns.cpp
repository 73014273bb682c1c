/*
 * Arms the seeker bots and turns their shots into catches. AttachGunsToSeekers puts a gun copy
 * into the hands it can find; FireAtTarget then paces the shot, takes its origin from SeekerMuzzle
 * and passes it to SpawnSeekerBullet, whose callback leads to OnBulletHit. A hit counts only while
 * the controller is searching, and only on the object that was aimed at. It ends in the
 * controller's Lose for the player and in FoundHider for a hider. Bots, targets and settings live
 * in the controller, which this class only refers to.
 */
#include "game/bots/SeekerGuns.h"

#include "game/bots/BotLook.h"
#include "game/bots/BotManager.h"
#include "game/bots/SeekerSenses.h"
#include "game/common/AudioManager.h"
#include "game/player/Bullet.h"
#include "game/player/GunHolder.h"
#include "game/player/Ragdoll.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"

namespace veil {

namespace {

constexpr float MinFireInterval = 0.05f;
/// World units from the gun within which a shot starts at the body instead.
constexpr float MuzzleDeadZone = 0.5f;
constexpr float MuzzleClearMargin = 1.5f;
constexpr float HiderHitLift = 6;
constexpr float TrailSeconds = 0.25f;
constexpr float TrailWidthShare = 0.6f;
constexpr float TrailMinWidth = 0.1f;
constexpr float EmissionBoost = 2.2f;
constexpr const char* GunCopyName = "BotGun";

}  // namespace

void SeekerGuns::SetGunPose(Animator* anim, bool on) {
    if (!anim) return;
    const int layer = anim->GetLayerIndex("Gun");
    if (layer >= 0) anim->SetLayerWeight(layer, on ? 1.0f : 0.0f);
}

void SeekerGuns::AttachGunsToSeekers() {
    Object* source = FindInScene(_c.gunObjectName);
    Vec3 position, euler, scale{1, 1, 1};
    if (auto* holder = FindComponent<GunHolder>()) {
        position = holder->localPosition;
        euler = holder->localEuler;
        scale = holder->localScale;
    }
    for (SeekBot& b : _c.bots) {
        if (!b.tf) continue;
        Object& bot = *b.tf;
        // The look component and gun pose come before the source check, so a seeker gets both even
        // when no gun object is found.
        b.look = &bot.GetOrAdd<BotLook>();
        SetGunPose(b.anim, true);
        if (!source) continue;
        Object* hand = bot.FindUnder(_c.handBoneName);
        if (!hand) continue;
        // A copy from an earlier call is taken over, so calling this again does not stack a second
        // gun in the hand.
        if (Object* existing = hand->Child(GunCopyName)) {
            b.gunTf = existing;
            continue;
        }
        Object& copy = source->Clone(hand);
        copy.name = GunCopyName;
        copy.SetLocalPosition(position);
        copy.SetLocalRotation(FromEuler(euler));
        copy.SetLocalScale(scale);
        copy.SetActive(true);
        b.gunTf = &copy;
    }
}

void SeekerGuns::FireAtTarget(SeekBot& seeker, Object* target, bool targetIsPlayer) {
    if (!seeker.tf || !target || seeker.fireTimer > 0) return;
    // An interval below 0.05, zero included, is raised to that floor, so repeated calls cannot
    // fire a shot each.
    seeker.fireTimer = std::max(_c.fireInterval, MinFireInterval);
    if (seeker.anim) seeker.anim->SetTrigger(BotSeekController::GunFireHash);
    AudioManager::WaterGunShot();
    const Vec3 aim =
        targetIsPlayer ? _c.playerBounds.Center() : SeekerSenses::HiderAimPoint(*target);
    const Vec3 origin = SeekerMuzzle(seeker, aim);
    Vec3 direction = aim - origin;
    // Within 0.01 units of the aim point there is no usable direction, and normalizing a zero
    // vector gives NaN, so the seeker's facing is used.
    if (LengthSquared(direction) < 1e-4f) direction = seeker.tf->Forward();
    SpawnSeekerBullet(seeker, origin, glm::normalize(direction), target, targetIsPlayer);
}

// Starts the shot at the gun if that is active, more than 0.5 from the aim point and has a clear
// line to it; otherwise at the eye, so a gun poking through a wall does not shoot from its far
// side. The line is tested 1.5 units short, 18.5 for a distance of 20, so the target's own body
// does not block it.
Vec3 SeekerGuns::SeekerMuzzle(SeekBot& seeker, const Vec3& aimPoint) {
    const Vec3 body = SeekerSenses::Eye(seeker);
    if (seeker.gunTf && seeker.gunTf->Active()) {
        const Vec3 g = seeker.gunTf->Position();
        const float d = Distance(g, aimPoint);
        if (d > MuzzleDeadZone &&
            _c._rays.LineClear(g, (aimPoint - g) / d, d - MuzzleClearMargin)) {
            return g;
        }
    }
    return body;
}

void SeekerGuns::SpawnSeekerBullet(SeekBot& seeker, const Vec3& origin, const Vec3& direction,
                                   Object* target, bool targetIsPlayer) {
    const Quat rotation = LookRotation(direction, Axis::Up);
    Bullet* bullet = nullptr;
    if (_c.bulletPrefab) {
        Object& object = _c.bulletPrefab->Instantiate(origin, rotation);
        object.name = "BotBullet";
        bullet = &object.GetOrAdd<Bullet>();
        // Values set on the prefab win; the controller's settings fill only those at zero or
        // below.
        if (bullet->speed <= 0) bullet->speed = _c.bulletSpeed;
        if (bullet->maxLife <= 0) bullet->maxLife = _c.bulletLife;
        if (bullet->radius <= 0) bullet->radius = std::max(_c.bulletSize / 2, 0.01f);
        if (!object.Get<TrailRenderer>()) AddTracer(object);
    } else {
        Object& object = Object::Create("BotBullet");
        object.SetPose(origin, rotation);
        // The sphere is built with radius 0.5, so the scale equals its diameter and agrees with
        // the hit radius set below: size 0.4 gives 0.2.
        object.SetLocalScale(Vec3(_c.bulletSize));
        auto material = std::make_shared<Material>("BotBullet", _c.bulletColor);
        material->emission = _c.bulletColor * EmissionBoost;
        material->EnableKeyword("_EMISSION");
        auto& renderer = object.Add<MeshRenderer>(
            std::make_shared<Mesh>(Primitives::Sphere(0.5f), "BotBullet"), material);
        renderer.shadowCasting = Renderer::ShadowCasting::Off;
        // Must follow the renderer, whose material the tracer borrows when Bullet supplies none.
        AddTracer(object);
        bullet = &object.Add<Bullet>();
        bullet->speed = _c.bulletSpeed;
        bullet->maxLife = _c.bulletLife;
        bullet->radius = _c.bulletSize / 2;
    }
    // The shooter is kept as an index, not a pointer, because the list may change while the bullet
    // flies; OnBulletHit checks the range again. The seeker must be an element of bots, or this
    // subtraction has no meaning.
    const int shooter = static_cast<int>(&seeker - _c.bots.data());
    Ref<Object> aimed = target;
    bullet->InitShot(seeker.tf, Guard(&_c, [this, shooter, aimed, targetIsPlayer](Object* hit) {
                         OnBulletHit(shooter, aimed, targetIsPlayer, hit);
                     }));
}

void SeekerGuns::AddTracer(Object& bullet) {
    auto& trail = bullet.Add<TrailRenderer>();
    trail.time = TrailSeconds;
    // A scale of 0.4 gives a width of 0.24, while 0.1 would give 0.06 and is raised to 0.1.
    trail.startWidth = std::max(bullet.LocalScale().x * TrailWidthShare, TrailMinWidth);
    trail.endWidth = 0;
    trail.numCapVertices = 2;
    std::shared_ptr<Material> material = Bullet::TrailMaterial();
    if (!material) {
        if (auto* renderer = bullet.GetInChildren<MeshRenderer>())
            material = renderer->SharedMaterial();
    }
    if (material) trail.SetSharedMaterial(material);
    trail.startColor = _c.bulletColor;
    trail.endColor = _c.bulletColor.WithAlpha(0);
}

void SeekerGuns::OnBulletHit(int shooter, Ref<Object> target, bool targetIsPlayer, Object* hit) {
    // A bullet may still be in flight when the search ends; its hit is then ignored.
    if (_c.state != BotSeekController::State::Searching || !hit) return;
    SeekBot* seeker = shooter >= 0 && shooter < static_cast<int>(_c.bots.size())
                          ? &_c.bots[static_cast<std::size_t>(shooter)]
                          : nullptr;
    if (targetIsPlayer) {
        if (_c.playerTf && hit->IsUnder(_c.playerTf)) _c.Lose(seeker);
        return;
    }
    // The target must still stand, so a second bullet already on its way to a fallen hider does
    // not count it again.
    if (target && target->Active() && !_c._senses->TargetIsCorpse(target) && hit->IsUnder(target)) {
        FoundHider(seeker, target);
    }
}

// Either argument may be null: without a seeker the fall takes the hider's own facing, and without
// a hider only the seeker is reset.
void SeekerGuns::FoundHider(SeekBot* seeker, Object* hider) {
    if (hider) {
        std::erase_if(_c.targets, [&](const Ref<Object>& t) { return t.Get() == hider; });
        const Vec3 dir = seeker && seeker->tf ? seeker->tf->Forward() : hider->Forward();
        auto* smr = hider->GetInChildren<SkinnedMeshRenderer>(Include::Inactive);
        const Vec3 hitPoint =
            smr ? smr->WorldBounds().Center() : hider->Position() + Vec3(0, HiderHitLift, 0);
        // If no ragdoll starts, the hider is switched off instead, so it leaves play either way.
        if (!Ragdoll::Trigger(hider, hitPoint, dir, 1, true)) hider->SetActive(false);
        if (_c.botMgr) _c.botMgr->SetTagVisible(hider, false);
    }
    if (seeker) {
        seeker->corners.clear();
        seeker->targetIdx = -1;
        seeker->sightTimer = seeker->lostTimer = 0;
        seeker->alerted = false;
    }
    Log::Info("[BotSeek] {} found {}.", seeker && seeker->tf ? seeker->tf->name : "seeker",
              hider ? hider->name : "?");
}

}  // namespace veil
