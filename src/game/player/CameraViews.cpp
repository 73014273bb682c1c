// The camera's two special views: the caught spot view and the scout free look.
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

/// The scout's rays look past characters, the player's own body and the bots alike.
bool IsRoomSurface(const RayHit& hit) {
    return hit.collider && !hit.collider->Owner().GetInParents<Animator>();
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
    }
    spotBot = bot;
    spotTarget = target;
    spotView = target != nullptr;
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
    const Vec3 wanted = focus + _spotDir3 * (_spotStartDist + spotZoomOutBy * s);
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
