// The shooting half of the seeker's gun: the muzzle at the barrel's tip, the shot's direction,
// the bullet with its trail, and the aim rays that find what the barrel and the camera point at.
#include "game/bots/BotHideController.h"
#include "game/common/AudioManager.h"
#include "game/player/Bullet.h"
#include "game/player/GunHolder.h"
#include "game/player/Mode1FirstPersonGun.h"
#include "game/round/GameModeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

namespace veil {

namespace {

/// How far a shot's hit test reaches, and where the aim point lies when nothing is met.
constexpr float ShotRange = 1000;
constexpr float OpenAimDistance = 200;
constexpr float TrailSeconds = 0.25f;
constexpr float EmissionBoost = 2.2f;

// The mesh is made on first use and shared by all bullets. Its diameter is 1, so scaling the
// object by bulletSize makes it exactly that wide.
std::shared_ptr<Mesh> BulletMesh() {
    static const std::shared_ptr<Mesh> mesh =
        std::make_shared<Mesh>(Primitives::Sphere(0.5f, 16, 10), "Bullet");
    return mesh;
}

}  // namespace

// The hide countdown blocks everything. Past it, the animation and the sound play even when no
// round is active, while the bullet and the hit test also need an active round, a seeker player,
// hide and a main camera.
void Mode1FirstPersonGun::Fire() {
    if (gmm && gmm->SeekerHideCountdown()) return;
    if (playerAnim) playerAnim->SetTrigger(GunFireHash);
    AudioManager::WaterGunShot();
    Camera* camera = Camera::Main();
    if (!gmm || !gmm->RoundActive() || !gmm->PlayerIsSeeker() || !hide || !camera) return;
    EnsureMuzzle();
    const Object& view = camera->Owner();
    // Without a muzzle the shot starts at an offset from the camera.
    const Vec3 origin =
        muzzlePoint ? muzzlePoint->Position()
                    : view.Position() + view.Forward() * muzzleForward + view.Up() * muzzleUp;
    // In barrel mode the bullet and the hit test share one origin and direction, so what is seen
    // is what is tested.
    if (aimAlongBarrel && muzzlePoint) {
        const Vec3 dir = ShotDir();
        SpawnBullet(origin, dir);
        hide->TryShootAim(origin, dir, ShotRange, aimAssist);
        return;
    }
    Object* hit = nullptr;
    const Vec3 target = CrosshairTarget(*camera, hit);
    // The barrel is not where the camera is, so the bullet is turned toward the point under the
    // crosshair. The hit test below runs along the camera's own ray, and the two paths meet at
    // that point.
    Vec3 dir = aimAtCrosshair ? Normalized(target - origin)
                              : (muzzlePoint ? muzzlePoint->Forward() : view.Forward());
    // A target within about 0.001 units of the muzzle gives no usable direction, so the camera's
    // forward is taken.
    if (LengthSquared(dir) < 1e-6f) dir = view.Forward();
    SpawnBullet(origin, dir);
    hide->TryShootAim(view.Position(), view.Forward(), ShotRange, aimAssist);
}

// Steadied shots follow the character's facing and the aim pitch, not the gun's sway in the hand.
Vec3 Mode1FirstPersonGun::ShotDir() const {
    if (aimStabilized && playerTf) {
        return Normalized(AngleAxis(-aimPitch, playerTf->Right()) * playerTf->Forward());
    }
    if (muzzlePoint) return muzzlePoint->Forward();
    if (Camera* camera = Camera::Main()) return camera->Owner().Forward();
    return Axis::Forward;
}

// Keeps the muzzle while it still belongs to the current gun, then prefers a direct child named
// MuzzlePoint, and creates one only as a last resort. A different gun therefore gets its own
// muzzle on the next call.
void Mode1FirstPersonGun::EnsureMuzzle() {
    Object* gun = gunHolder ? gunHolder->Gun() : FindGun();
    if (!gun) return;
    if (muzzlePoint && muzzlePoint->IsUnder(gun)) return;
    if (Object* named = gun->Child("MuzzlePoint"); named && named->Parent() == gun) {
        muzzlePoint = named;
        return;
    }
    Object& made = Object::Create("MuzzlePoint", gun);
    // The offset is added in the gun's local space, so the gun's scale applies to it too.
    const Vec3 local = ComputeBarrelTipLocal(*gun) + muzzleLocalOffset;
    made.SetLocalPose(local, Quat{});
    muzzlePoint = &made;
    Log::Info("[Mode1Gun] Muzzle point created at gun barrel tip (local ({:.2f}, {:.2f}, {:.2f})).",
              local.x, local.y, local.z);
}

Object* Mode1FirstPersonGun::FindGun() { return FindInScene("gun"); }

// Hidden renderers count too: the round may start after this frame's updates, so that gun mode
// shows the gun only on the next frame while the crosshair already asks for the muzzle now, and a
// muzzle made from no bounds would sit in the grip for good.
bool Mode1FirstPersonGun::TryLocalBounds(Object& gun, Bounds& local) {
    bool any = false;
    for (const Renderer* renderer : gun.AllInChildren<Renderer>(Include::Inactive)) {
        // World boxes are aligned to the world's axes, so all eight corners are brought into the
        // gun's space. For a turned gun the result can be larger than the mesh, but not smaller.
        const Bounds world = renderer->WorldBounds();
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner = gun.ToLocal(world.Corner(i));
            if (any) {
                local.Enclose(corner);
            } else {
                // The first corner starts the box, since enclosing from a default one could pull
                // in a point that is not part of the gun.
                local = Bounds{corner, corner};
                any = true;
            }
        }
    }
    return any;
}

// Takes the longest axis of the gun's local box as the barrel and returns one of its two ends.
// Extents of (0.1, 0.2, 0.9) pick z, and the ends lie 0.9 either side of the centre. Without
// renderers the result is the gun's own origin.
Vec3 Mode1FirstPersonGun::ComputeBarrelTipLocal(Object& gun) const {
    Bounds local;
    if (!TryLocalBounds(gun, local)) return {};
    const Vec3 extent = local.Extents();
    int axis = 0;
    if (extent.y >= extent.x && extent.y >= extent.z) {
        axis = 1;
    } else if (extent.z >= extent.x) {
        axis = 2;
    }
    Vec3 plus = local.Center(), minus = local.Center();
    plus[axis] += extent[axis];
    minus[axis] -= extent[axis];
    // The tip is the end away from the hand that holds the gun.
    const Object* reference = gun.Parent() ? gun.Parent() : (playerTf ? playerTf.Get() : &gun);
    const Vec3 from = reference->Position();
    // Compared in world space, because the reference is not in the gun's local space. A tie goes
    // to the plus end.
    return Distance(gun.ToWorld(minus), from) > Distance(gun.ToWorld(plus), from) ? minus : plus;
}

void Mode1FirstPersonGun::SpawnBullet(const Vec3& origin, const Vec3& dir) {
    const Quat rotation = LookRotation(dir, Axis::Up);
    Bullet* bullet = nullptr;
    if (bulletPrefab) {
        Object& made = bulletPrefab->Instantiate(origin, rotation);
        made.name = "Bullet";
        bullet = &made.GetOrAdd<Bullet>();
        // Positive values on the prefab win, and only zero or negative ones are filled from the
        // gun's settings.
        if (bullet->speed <= 0) bullet->speed = bulletSpeed;
        if (bullet->maxLife <= 0) bullet->maxLife = bulletLife;
        if (bullet->radius <= 0) bullet->radius = std::max(bulletSize / 2, 0.01f);
        if (!made.Get<TrailRenderer>()) AddTracer(made);
    } else {
        Object& made = Object::Create("Bullet");
        made.SetLocalScale(Vec3(bulletSize));
        made.SetPose(origin, rotation);
        auto material = std::make_shared<Material>("Bullet", bulletColor);
        material->SetColor(MaterialProperty::BaseColor, bulletColor);
        material->EnableKeyword("_EMISSION");
        material->SetColor(MaterialProperty::EmissionColor,
                           Color{bulletColor.r * EmissionBoost, bulletColor.g * EmissionBoost,
                                 bulletColor.b * EmissionBoost, bulletColor.a * EmissionBoost});
        auto& body = made.Add<MeshRenderer>(BulletMesh(), material);
        body.shadowCasting = Renderer::ShadowCasting::Off;
        auto& trail = made.Add<TrailRenderer>();
        trail.time = TrailSeconds;
        trail.startWidth = bulletSize * 0.6f;
        trail.endWidth = 0;
        trail.SetSharedMaterial(material);
        trail.numCapVertices = 2;
        trail.startColor = bulletColor;
        // The same colour with zero alpha, so the tail fades out without shifting in hue.
        trail.endColor = Color{bulletColor.r, bulletColor.g, bulletColor.b, 0};
        bullet = &made.Add<Bullet>();
        bullet->speed = bulletSpeed;
        bullet->maxLife = bulletLife;
        // Half the drawn width, so the bullet's radius matches the sphere that is seen.
        bullet->radius = bulletSize / 2;
    }
    // Set for both kinds of bullet, so a prefab's own value is overridden. Init comes last, once
    // speed, life and radius are in place.
    bullet->passThroughProps = true;
    bullet->Init(hide, playerTf);
}

void Mode1FirstPersonGun::AddTracer(Object& bullet) {
    auto& trail = bullet.Add<TrailRenderer>();
    trail.time = TrailSeconds;
    // The width follows the prefab's own scale, which need not equal bulletSize.
    trail.startWidth = bullet.LocalScale().x * 0.6f;
    trail.endWidth = 0;
    trail.numCapVertices = 2;
    std::shared_ptr<Material> material = Bullet::TrailMaterial();
    // Falls back to the bullet's mesh material, and if there is none either, the trail keeps the
    // material it came with.
    if (!material) {
        if (const auto* mesh = bullet.GetInChildren<MeshRenderer>()) {
            material = mesh->SharedMaterial();
        }
    }
    if (material) trail.SetSharedMaterial(material);
    trail.startColor = bulletColor;
    trail.endColor = Color{bulletColor.r, bulletColor.g, bulletColor.b, 0};
}

Vec3 Mode1FirstPersonGun::CrosshairTarget(const Camera& camera, Object*& hitObject) {
    const Object& view = camera.Owner();
    return AimRay(Ray{view.Position(), Normalized(view.Forward())}, hitObject);
}

Vec3 Mode1FirstPersonGun::BarrelAimPoint(Object*& hitObject) {
    return AimRay(Ray{muzzlePoint ? muzzlePoint->Position() : Vec3{}, Normalized(ShotDir())},
                  hitObject);
}

// Furniture and floor are looked through: only characters and room walls take the aim.
Vec3 Mode1FirstPersonGun::AimRay(const Ray& ray, Object*& hitObject) {
    const int count = Use<Physics>().RaycastAll(ray, ShotRange, Layers::DefaultRaycast, _aimHits,
                                                Triggers::Hit, MaxAimHits);
    // The nearest hit is found by comparing distances, so the order of the hits does not matter.
    // The pointer refers into _aimHits, so the point is copied out before another cast can refill
    // it.
    const RayHit* nearest = nullptr;
    for (int i = 0; i < count; ++i) {
        const RayHit& hit = _aimHits[static_cast<std::size_t>(i)];
        if (!hit.collider) continue;
        Object& struck = hit.collider->Owner();
        // The player's own body may stand between the camera and the target, and would otherwise
        // take the aim.
        if (playerTf && struck.IsUnder(playerTf)) continue;
        const bool candidate =
            dynamic_cast<const CharacterController*>(hit.collider) || Bullet::BlocksShot(&struck);
        if (candidate && (!nearest || hit.distance < nearest->distance)) nearest = &hit;
    }
    hitObject = nearest ? &nearest->collider->Owner() : nullptr;
    // With no candidate the object is null but the point is still usable: 200 units along the ray,
    // although hits count out to 1000. Callers tell the two cases apart by the object.
    return nearest ? nearest->point : ray.At(OpenAimDistance);
}

}  // namespace veil
