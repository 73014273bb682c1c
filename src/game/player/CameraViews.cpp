// The camera's two special views: the caught spot view and the scout free look.
#include "game/player/Bullet.h"
#include "game/player/CameraController.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

/// A spot view never starts closer than this to the player, world units.
constexpr float SpotMinDistance = 6;
/// Up and behind at 45 degrees, for a camera that sits on the point it looks at.
const Vec3 SpotFallbackDir{0, 0.7071068f, -0.7071068f};
/// A roof must be at least this far above the floor to count, world units.
constexpr float LeastRoom = 5;
/// Without a roof the scout may rise this far above the character.
constexpr float OpenSky = 60;
/// How far below the point looked at the caught view looks for the floor, world units.
constexpr float FloorReach = 80;
/// How far the caught view looks for the room's wall behind it, world units.
constexpr float WallReach = 400;
/// The bottom of the caught view meets the floor at least this far before that wall, clear of
/// the skirting along it.
constexpr float FloorEdgeGap = 3;
/// World units: the ball swept out from the caught player to find furniture in the way, about
/// what the camera's near view needs clear, and the closest the camera comes to the player then.
constexpr float SpotClearRadius = 1.5f;
constexpr float SpotNearest = 3;

/// The scout's rays look past characters, the player's own body and the bots alike.
bool IsRoomSurface(const RayHit& hit) {
    return hit.collider && !hit.collider->Owner().GetInParents<Animator>();
}

/// The nearest hit of the ray that passes `keep`.
template <class Keep>
bool NearestHit(const Ray& ray, float reach, const Keep& keep, RayHit& nearest) {
    std::vector<RayHit> hits;
    Use<Physics>().RaycastAll(ray, reach, Layers::DefaultRaycast, hits);
    for (const RayHit& hit : hits) {
        if (!keep(hit)) continue;
        nearest = hit;
        return true;
    }
    return false;
}

}  // namespace

void CameraController::SetSpotView(Object* bot, Object* target) {
    _freeLook = false;
    if (!spotView && target) {
        _spotZoomT = 0;
        const Vec3 focus = target->Position() + Vec3(0, spotFocusHeight, 0);
        const Vec3 from = cam ? cam->Owner().Position() : Owner().Position();
        const Vec3 v = from - focus;
        const float length = Length(v);
        _spotStartDist = std::max(length, SpotMinDistance);
        _spotDir3 = LengthSquared(v) > 0.01f && length > 0.00001f ? v / length : SpotFallbackDir;
        _spotPullBack = spotZoomOutBy > 0
                            ? std::clamp(SpotReach(focus) - _spotStartDist, 0.0f, spotZoomOutBy)
                            : spotZoomOutBy;
        _spotClear = SpotClearance(focus, _spotStartDist + std::max(0.0f, _spotPullBack));
    }
    spotBot = bot;
    spotTarget = target;
    spotView = target != nullptr;
}

// Where the camera's line out passes over the near wall, or through a doorway in it, the camera
// is pulled beyond the wall. Pulled straight back further, the bottom of the picture would look
// down past the floor's edge into the empty sky under the room, so the pull-back stops while the
// floor still fills the bottom edge. The camera keeps its direction, so only the floor below the
// focus and the wall behind matter.
float CameraController::SpotReach(const Vec3& focus) const {
    constexpr float Unlimited = std::numeric_limits<float>::infinity();
    if (!cam) return Unlimited;
    const Vec3 out = _spotDir3;
    const float halfView = cam->fieldOfView * 0.5f * Deg2Rad;
    const Vec3 bottom = LookRotation(-out, Axis::Up) * Vec3(0, -std::tan(halfView), 1);
    if (bottom.y > -1e-4f) return Unlimited;
    RayHit floor;
    if (!NearestHit(Ray{focus, Axis::Down}, FloorReach, IsRoomSurface, floor)) return Unlimited;
    // Where the bottom edge meets the floor: `ahead` of the focus with the camera on it, and
    // `creep` further back for each unit of pull-back. Both are level.
    const Vec3 ahead = Flat(bottom * ((focus.y - floor.point.y) / -bottom.y));
    const Vec3 creep = Flat(out + bottom * (out.y / -bottom.y));
    const float rate = Length(creep);
    if (rate < 1e-4f) return Unlimited;
    const Vec3 back = creep / rate;
    const auto isShell = [](const RayHit& hit) {
        return hit.collider && Bullet::BlocksShot(&hit.collider->Owner());
    };
    RayHit wall;
    const Vec3 low{focus.x, floor.point.y + 1, focus.z};
    if (!NearestHit(Ray{low, back}, WallReach, isShell, wall)) return Unlimited;
    return (wall.distance - FloorEdgeGap - Dot(ahead, back)) / rate;
}

// A coat stand or a wardrobe between the player and the camera would fill the caught picture, so
// the camera stops in front of the nearest piece on its line out, coming closer if it must.
// Pulled out through the room's near wall, it would look back through the furniture along that
// wall, so the pull-back also ends at the wall; an orbit already beyond it stays where it was,
// since it sees through the wall from outside. Characters do not count.
float CameraController::SpotClearance(const Vec3& focus, float reach) const {
    std::vector<RayHit> hits;
    Use<Physics>().SphereCastAll(Ray{focus, _spotDir3}, SpotClearRadius, reach,
                                 Layers::DefaultRaycast, hits, Triggers::Ignore);
    float furniture = reach, shell = reach;
    for (const RayHit& hit : hits) {
        // A piece that the ball already touches at the player stands beside it, not in the way.
        if (!hit.collider || hit.distance <= 0 || Bullet::IsCharacter(hit.collider)) continue;
        float& nearest = Bullet::BlocksShot(&hit.collider->Owner()) ? shell : furniture;
        nearest = std::min(nearest, hit.distance);
    }
    return std::max(std::min(furniture, std::max(shell, _spotStartDist)), SpotNearest);
}

void CameraController::ClearSpotView() {
    spotView = false;
    spotBot = nullptr;
    spotTarget = nullptr;
}

bool CameraController::PlaceSpot(bool snap, float dt) {
    if (!spotView || !spotTarget) return false;
    const Vec3 focus = spotTarget->Position() + Vec3(0, spotFocusHeight, 0);
    _spotZoomT += dt;
    float s = 1;
    if (spotZoomTime > 0.01f) s = SmoothStep(Clamp01(_spotZoomT / spotZoomTime));
    const float out = std::min(_spotStartDist + _spotPullBack * s, _spotClear);
    const Vec3 wanted = focus + _spotDir3 * out;
    Object& view = cam->Owner();
    const float k = snap ? 1.0f : 1.0f - std::exp(-spotLerp * dt);
    const Vec3 at = Lerp(view.Position(), wanted, k);
    view.SetPose(at, Slerp(view.Rotation(), LookRotation(Normalized(focus - at), Axis::Up), k));
    return true;
}

void CameraController::SetFreeLook(bool on) {
    if (on == _freeLook) return;
    _freeLook = on;
    if (on && character) {
        _freePivot = character->Position();
        MeasureRoom();
    }
}

// The room's floor and roof above the character, found once as scouting begins.
void CameraController::MeasureRoom() {
    const Vec3 p = character->Position();
    _scoutFloorY = p.y;
    _scoutRoofY = p.y + OpenSky;
    Physics& physics = Use<Physics>();
    RayHit floor;
    if (physics.Raycast(Ray{p + Vec3(0, 2, 0), Axis::Down}, 80, floor) && IsRoomSurface(floor)) {
        _scoutFloorY = floor.point.y;
    }
    std::vector<RayHit> hits;
    physics.RaycastAll(Ray{{p.x, _scoutFloorY + 1, p.z}, Axis::Up}, 300, Layers::DefaultRaycast,
                       hits);
    float roof = -std::numeric_limits<float>::infinity();
    for (const RayHit& hit : hits) {
        if (IsRoomSurface(hit)) roof = std::max(roof, hit.point.y);
    }
    if (roof > _scoutFloorY + LeastRoom) _scoutRoofY = roof;
}

void CameraController::PanFree(const Vec2& input, float dt) {
    if (!_freeLook || !cam) return;
    const Object& view = cam->Owner();
    const Vec3 forward = view.Forward();
    const Vec3 right = FlatDirection(view.Right(), view.Right(), 0.001f);
    _freePivot += (right * input.x + forward * input.y) * freePanSpeed * dt;
}

void CameraController::PlaceScout(bool snap, float dt) {
    const Vec3 offset = OrbitOffset();
    if (scoutClampToRoom) {
        const float lo = _scoutFloorY + scoutFloorMargin;
        float hi = _scoutRoofY - scoutCeilMargin - std::max(0.0f, targetHeight + offset.y);
        if (hi < lo) hi = lo;
        _freePivot.y = Clamp(_freePivot.y, lo, hi);
    }
    const Vec3 target = _freePivot + Vec3(0, targetHeight, 0);
    const Vec3 wanted = target + offset;
    Object& view = cam->Owner();
    const Vec3 at = snap ? wanted : Ease(view.Position(), wanted, followLerp, dt);
    view.SetPose(at, LookRotation(target - at, Axis::Up));
}

}  // namespace veil
