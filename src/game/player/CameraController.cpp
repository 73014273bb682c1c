/*
 * Places the main camera once a frame, in late update. In a menu it eases back to the pose
 * recorded at start; in a round it reads zoom input and Place picks one of several views. The
 * orbit view is built from yaw, pitch and distance, which the drag, zoom and drawing code change,
 * while the seeker view hangs behind the character and is pulled in front of walls. Both follow
 * the same height-smoothed pivot.
 */
#include "game/player/CameraController.h"

#include "game/common/PlayerRef.h"
#include "game/common/SceneUI.h"
#include "game/paint/VeilskinPaint.h"
#include "game/player/Bullet.h"
#include "game/player/SeekerCamProfile.h"
#include "game/round/GameModeManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/ui/Input.h"

namespace veil {

namespace {

/// A fall or a teleport taller than this is followed at once rather than eased.
constexpr float PivotJump = 20;
/// How far in front of a wall the seeker's camera stops, world units.
constexpr float WallGap = 0.5f;

Camera* FindHomeCamera(const std::string& name, const Camera* main) {
    if (name.empty()) return nullptr;
    // Inactive cameras are searched too, since the home camera may be switched off at this point.
    // The main camera is skipped even if it bears the name.
    for (Camera* camera : FindComponents<Camera>(Include::Inactive)) {
        if (camera != main && camera->Owner().name == name) return camera;
    }
    return nullptr;
}

}  // namespace

void CameraController::OnStart() {
    character = PlayerRef::Resolve(characterRootName);
    cam = Camera::Main();
    paint = FindComponent<VeilskinPaint>();
    gmm = FindComponent<GameModeManager>();
    // The starting angles and distance are kept so that OnLateUpdate can restore them after a
    // menu.
    _defPitch = pitch;
    _defDistance = distance;
    _defYaw = yaw;
    SceneUI::EnsureEventSystem();
    if (cam) {
        homePos = cam->Owner().Position();
        homeRot = cam->Owner().Rotation();
        homeCaptured = true;
    }
    if (character && cam && !InMenu()) Place(true, 0);
    _homeCam = FindHomeCamera(homeCameraName, cam);
    // Set to the opposite of the real state on purpose: the first late update then sees a change
    // and runs ApplySwap once.
    _prevInMenu = !InMenu();
}

// Without a game mode manager this is false, so the camera behaves as in a round.
bool CameraController::InMenu() const { return staticCameraInMenu && gmm && !gmm->RoundActive(); }

void CameraController::ApplySwap(bool inMenu) {
    if (!swapHomeCamera) return;
    // The main camera goes off only when a home camera exists to replace it, otherwise the menu
    // would have nothing to draw with.
    if (cam) cam->SetEnabled(!(inMenu && _homeCam));
    if (_homeCam) _homeCam->SetEnabled(inMenu);
}

void CameraController::SetFirstPerson(bool v) {
    firstPerson = v;
    if (v) return;
    // Prone and aim pitch belong to the seeker view. Clearing them here keeps a later return to it
    // from starting lowered or tilted.
    _proneAmt = 0;
    _proneOn = false;
    aimPitchDeg = 0;
}

void CameraController::OrbitYaw(float deltaPixels) { yaw += orbitDragSpeed * deltaPixels; }

void CameraController::OrbitPitch(float deltaPixels) {
    pitch = Clamp(pitch - orbitDragSpeed * deltaPixels, minPitch, maxPitch);
}

void CameraController::Zoom(float deltaDistance) {
    distance = Clamp(distance + deltaDistance, minDistance, maxDistance);
}

void CameraController::OnLateUpdate(float dt) {
    const bool inMenu = InMenu();
    // The swap comes before the check on cam, so the home camera is switched even when there is no
    // main camera.
    if (inMenu != _prevInMenu) {
        _prevInMenu = inMenu;
        ApplySwap(inMenu);
    }
    if (!cam) return;
    if (inMenu) {
        _wasInMenu = true;
        SetFreeLook(false);
        EaseHome(dt);
        return;
    }
    if (!character) return;
    if (_wasInMenu) {
        _wasInMenu = false;
        // A hider starts the round from the default orbit; for a seeker the current values are
        // left as they are.
        if (!(gmm && gmm->PlayerIsSeeker())) {
            pitch = _defPitch;
            distance = _defDistance;
            yaw = _defYaw;
        }
    }
    // The held orbit pad is not built, so its directions only ever return to rest here.
    const bool drawing = paint && paint->DrawingActive();
    if (drawing) {
        yaw += orbitSpeed * static_cast<float>(orbitDir) * dt;
    } else {
        orbitDir = pitchDir = 0;
    }
    if (pitchDir != 0) {
        pitch = Clamp(pitch + orbitSpeed * static_cast<float>(pitchDir) * dt, minPitch, maxPitch);
    }
    ReadZoom();
    Place(false, dt);
}

void CameraController::EaseHome(float dt) {
    if (!homeCaptured) return;
    Object& view = cam->Owner();
    const float k = EaseFactor(followLerp, dt);
    view.SetPose(Lerp(view.Position(), homePos, k), Slerp(view.Rotation(), homeRot, k));
}

void CameraController::ReadZoom() {
    const Input& input = Use<Input>();
    const float notches = input.WheelNotches();
    // Only the wheel's direction counts, so a fast spin moves one step a frame. A positive turn
    // shortens the distance.
    if (std::abs(notches) > 0.01f) Zoom(notches >= 0 ? -zoomScrollSpeed : zoomScrollSpeed);

    // A pinch is the first two fingers down; its first frame only records their spread.
    const std::vector<Input::Touch>& touches = input.Touches();
    if (touches.size() < 2) {
        // -1 marks that no pinch is under way. Without it, the next pinch would be compared with
        // the last one's spread and the zoom would jump.
        prevPinchDist = -1;
        return;
    }
    const float spread = glm::distance(touches[0].position, touches[1].position);
    // Fingers moving apart bring the camera closer: a spread going from 300 to 340 changes the
    // distance by -40 * zoomPinchSpeed.
    if (prevPinchDist > 0) Zoom(-(spread - prevPinchDist) * zoomPinchSpeed);
    prevPinchDist = spread;
}

void CameraController::Place(bool snap, float dt) {
    // The order is the priority: when PlaceSpot returns true nothing else moves the camera, and
    // free look comes before the seeker view.
    if (PlaceSpot(snap, dt)) return;
    if (_freeLook) {
        PlaceScout(snap, dt);
    } else if (firstPerson) {
        PlaceSeeker(snap, dt);
    } else {
        PlaceOrbit(snap, dt);
    }
}

Vec3 CameraController::FollowPivot(bool snap, float dt) {
    if (!character) return {};
    const Vec3 p = character->Position();
    // Only height is eased, which softens stairs; x and z follow exactly. A step of 0.3 is
    // smoothed, while a drop of 25 exceeds PivotJump and is taken at once, as is the first call.
    if (snap || !_smoothYInit || std::abs(p.y - _smoothY) > PivotJump) {
        _smoothY = p.y;
        _smoothYInit = true;
    } else {
        _smoothY = Ease(_smoothY, p.y, stairCamSmooth, dt);
    }
    return {p.x, _smoothY, p.z};
}

Vec3 CameraController::OrbitOffset() const {
    const float p = pitch * Deg2Rad;
    const float y = yaw * Deg2Rad;
    // Spherical coordinates around the target. With distance 10, pitch 30 and yaw 0 the offset is
    // about (0, 5, -8.7): above the target and behind it along z.
    return {-distance * std::cos(p) * std::sin(y), distance * std::sin(p),
            -distance * std::cos(p) * std::cos(y)};
}

void CameraController::PlaceOrbit(bool snap, float dt) {
    Object& view = cam->Owner();
    const Vec3 target = FollowPivot(snap, dt) + Vec3(0, targetHeight, 0);
    const Vec3 wanted = target + OrbitOffset();
    const Vec3 at = snap ? wanted : Ease(view.Position(), wanted, followLerp, dt);
    // Aimed from the eased position, not the wanted one, so the target stays centred while the
    // camera is still catching up.
    view.SetPose(at, LookRotation(target - at, Axis::Up));
}

const SeekerCamProfile* CameraController::Profile() {
    Object* active = PlayerRef::Active();
    // The lookup repeats only when the active character changes, and a result of none is
    // remembered too. The flag is needed for the first call, when a null active character would
    // equal the still empty reference.
    if (!_profileLooked || active != _camProfileFor.Get()) {
        _profileLooked = true;
        _camProfileFor = active;
        _camProfile = active ? active->Get<SeekerCamProfile>() : nullptr;
    }
    return _camProfile.Get();
}

void CameraController::PlaceSeeker(bool snap, float dt) {
    const SeekerCamProfile* profile = Profile();
    float height = profile ? profile->tpsHeight : tpsHeight;
    float back = profile ? profile->tpsBack : tpsBack;
    const float side = profile ? profile->tpsSide : tpsSide;
    const float lookAhead = profile ? profile->tpsLookAhead : tpsLookAhead;
    float lookHeight = profile ? profile->tpsLookHeight : tpsLookHeight;
    const float lookSide = profile ? profile->tpsLookSide : tpsLookSide;
    const float heightDrop = profile ? profile->proneHeightDrop : proneHeightDrop;
    const float lookDrop = profile ? profile->proneLookDrop : proneLookDrop;
    const float proneBackValue = profile ? profile->proneBack : proneBack;

    // The blend moves at a constant rate, so lying down and getting up both take 1 /
    // proneLerpSpeed seconds.
    _proneAmt = MoveTowards(_proneAmt, _proneOn ? 1.0f : 0.0f, proneLerpSpeed * dt);
    if (_proneAmt > 0) {
        height -= heightDrop * _proneAmt;
        lookHeight -= lookDrop * _proneAmt;
        // Unlike the two drops, this is a blend towards a target: with back 6, a prone value of 4
        // and an amount of 0.5, the camera sits 5 behind.
        back += (proneBackValue - back) * Clamp01(_proneAmt);
    }

    const Vec3 forward = FlatDirection(character->Forward(), Axis::Forward, 0.001f);
    // Up crossed with forward gives right in this order: forward along +z yields +x. Swapping them
    // would mirror the side offsets.
    const Vec3 right = Cross(Axis::Up, forward);
    const Vec3 pivot = FollowPivot(snap, dt);
    const Vec3 base = pivot + Vec3(0, height, 0);
    Vec3 wanted = base - forward * back + right * side;
    if (tpsAvoidWalls) wanted = AvoidWalls(base, wanted);

    Object& view = cam->Owner();
    // The exponential makes the easing independent of frame rate, as two half steps cover the same
    // share as one full step. With followLerp * dt at 0.7, k is about 0.5.
    const float k = snap ? 1.0f : 1.0f - std::exp(-followLerp * dt);
    const Vec3 at = Lerp(view.Position(), wanted, k);
    Vec3 look = pivot + Vec3(0, lookHeight, 0) + forward * lookAhead + right * lookSide - at;
    // Tilts the view direction about the character's right axis, leaving the camera's position
    // alone.
    if (std::abs(aimPitchDeg) > 0.01f) look = AngleAxis(-aimPitchDeg, right) * look;
    view.SetPose(at, Slerp(view.Rotation(), LookRotation(Normalized(look), Axis::Up), k));
}

// Pulls the camera in front of a wall between the head and its place; characters do not count.
Vec3 CameraController::AvoidWalls(const Vec3& base, const Vec3& wanted) const {
    const float length = Distance(wanted, base);
    // Guards the division below, which has no usable direction when the two points nearly
    // coincide.
    if (length <= 0.01f) return wanted;
    const Vec3 dir = (wanted - base) / length;
    RayHit hit;
    // The ray runs WallGap past the wanted place, so a wall just behind it counts as well. With a
    // length of 6 and a wall at 6.3, the camera stops at 5.8.
    if (!Use<Physics>().Raycast(Ray{base, dir}, length + WallGap, hit)) return wanted;
    if (Bullet::IsCharacter(hit.collider)) return wanted;
    return hit.point - dir * WallGap;
}

}  // namespace veil
