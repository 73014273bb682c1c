/*
 * Runs climbing as a two-state machine that each frame checks permission, probes for a wall with
 * rays and then moves the character. OnUpdate stops early while the player is frozen or the camera
 * looks freely; otherwise ClimbFrame goes from Grounded to OnWall on an up press beside a wall,
 * and Land goes back. The up and down counts steer the vertical move and are zeroed whenever the
 * buttons are hidden. WallProbe and Grounded overwrite the same _hits buffer, so each result must
 * be read before the next cast.
 */
#include "game/player/WallClimber.h"

#include "game/bots/BotSeekController.h"
#include "game/common/Grounding.h"
#include "game/common/PlayerRef.h"
#include "game/common/SceneUI.h"
#include "game/paint/PoseSelectorUI.h"
#include "game/player/CameraController.h"
#include "game/round/GameModeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/ui/Joystick.h"

namespace veil {

namespace {

constexpr std::size_t MaxHits = 16;
// Animator pose while a wall is in reach; 0 is used on top and on the ground.
constexpr int ClimbPose = 1;

}  // namespace

void WallClimber::OnStart() {
    _hits.reserve(MaxHits);
    character = PlayerRef::Resolve(characterRootName);
    if (character) {
        for (Renderer* renderer : character->AllInChildren<Renderer>()) {
            charRends.emplace_back(renderer);
        }
        cc = character->Get<CharacterController>();
        anim = character->GetInChildren<Animator>(Include::Inactive);
    } else {
        Log::Warning("[WallClimber] Character '{}' not found.", characterRootName);
    }
    joystick = FindComponent<Joystick>();
    cam = Camera::Main();
    seek = FindComponent<BotSeekController>();
    gmm = FindComponent<GameModeManager>();
    camCtrl = FindComponent<CameraController>();
    poseSel = FindComponent<PoseSelectorUI>();
    SceneUI::EnsureEventSystem();
    BuildButtons();
    Log::Info("[WallClimber] Ready (character={}).", TrueOrFalse(character));
}

void WallClimber::AuthorUI() {
    SceneUI::EnsureEventSystem();
    BuildButtons();
}

// GameModeManager sets chasePlayer only for rounds in which the player hides, so a seeking player
// cannot climb.
bool WallClimber::ClimbAllowed() const { return seek && seek->Active() && seek->chasePlayer; }

void WallClimber::OnUpdate(float dt) {
    if (!character) return;
    // The state is left alone, so a character on a wall stays there and can go on climbing after
    // the freeze.
    if ((gmm && gmm->PlayerFrozen()) || (camCtrl && camCtrl->FreeLook())) {
        up = down = 0;
        ShowButtons(false);
        SetSpeed(0);
        return;
    }
    const bool allowed = ClimbAllowed();
    Vec3 normal;
    // Being on the wall is enough by itself, since on top of a climbed object no wall may be in
    // reach.
    const bool show = allowed && (IsOnWall() || WallProbe(normal));
    ShowButtons(show);
    if (!show) up = down = 0;
    if (allowed) {
        ClimbFrame(joystick ? joystick->Direction() : Vec2{}, dt);
    } else if (IsOnWall()) {
        Land(true);
    }
}

void WallClimber::ClimbFrame(const Vec2& stick, float dt) {
    Vec3 normal;
    if (!IsOnWall()) {
        if (up && WallProbe(normal)) {
            state = State::OnWall;
            if (!HasChosenPose()) SetPose(ClimbPose);
        }
        return;
    }
    const int vert = up - down;
    const Vec3 move = CameraHorizontal(stick);
    const bool wall = WallProbe(normal);
    // Down with no wall beside it means leaving the top: it is set on what lies below at once
    // rather than lowered step by step.
    if (down && !wall) {
        Land(false);
        up = down = 0;
        return;
    }
    if (!HasChosenPose()) SetPose(wall ? ClimbPose : 0);
    if (wall) {
        SetSpeed(0);
    } else {
        // On top of what was climbed: walk about at this height, turning toward the travel.
        const float speed = std::min(Length(move), 1.0f);
        SetSpeed(speed);
        if (speed > 0.01f) {
            character->SetRotation(Slerp(character->Rotation(),
                                         LookRotation(glm::normalize(move), Axis::Up),
                                         dt * freeMoveTurnSpeed));
        }
    }
    // No gravity is added, so without input it hangs or stands where it is. At climbSpeed 8 and a
    // dt of 0.02, up alone raises it 8 * 0.02 = 0.16 units.
    const Vec3 delta = (move + Vec3(0, static_cast<float>(vert), 0)) * dt * climbSpeed;
    if (delta != Vec3{}) MoveBy(delta);
    // Checked only on the way down, because the ground reach is long enough to end a climb just
    // begun.
    if (vert < 0 && Grounded()) Land(false);
}

void WallClimber::MoveBy(const Vec3& delta) {
    if (cc && cc->Enabled()) {
        cc->Move(delta);
    } else {
        character->SetPosition(character->Position() + delta);
    }
}

// Rests the character on what lies below; a chosen pose is kept unless the hunt is over.
void WallClimber::Land(bool clearChosenPose) {
    std::vector<Renderer*> renderers;
    for (const Ref<Renderer>& renderer : charRends) {
        if (renderer) renderers.push_back(renderer);
    }
    Grounding::ToFloor(character, renderers);
    state = State::Grounded;
    if (clearChosenPose) {
        if (poseSel) {
            poseSel->ClearSelection();
        } else {
            SetPose(0);
        }
    } else if (!HasChosenPose()) {
        SetPose(0);
    }
}

void WallClimber::DropToGround() {
    Land(true);
    up = down = 0;
}

void WallClimber::ResetForRound() {
    const bool wasOnWall = IsOnWall();
    state = State::Grounded;
    up = down = 0;
    if (wasOnWall && !HasChosenPose()) SetPose(0);
}

bool WallClimber::BlocksRotation() {
    // While on the wall rotation stays free; only a wall still to be climbed blocks it.
    if (IsOnWall() || !character || !ClimbAllowed()) return false;
    Vec3 normal;
    return WallProbe(normal);
}

// Rays at four heights of the capsule along the character's own four directions; the nearest
// steep, climbable surface wins.
bool WallClimber::WallProbe(Vec3& normal) {
    // Holds the backward direction when nothing is found, so the return value must be checked
    // first.
    normal = -character->Forward();
    _probeDirs = {character->Forward(), -character->Forward(), character->Right(),
                  -character->Right()};
    const Vec3 at = character->Position();
    // Example: position 0, scale 1, centre 0.9 and height 1.8 give bottom 0 and top 1.8, so the
    // fraction 0.45 looks from 0.81. Without a controller both ends stay at the pivot and the four
    // heights coincide.
    float bottom = at.y, top = at.y;
    if (cc) {
        const float s = std::max(character->WorldScale().y, 0.0001f);
        const float centre = at.y + s * cc->center.y;
        bottom = centre - s * cc->height / 2;
        top = centre + s * cc->height / 2;
    }
    Physics& physics = Use<Physics>();
    bool found = false;
    float nearest = 0;
    for (const float h : _probeHeights) {
        const Vec3 origin{at.x, bottom + (top - bottom) * Clamp01(h), at.z};
        for (const Vec3& dir : _probeDirs) {
            const int count =
                physics.RaycastAll(Ray{origin, Normalized(dir)}, wallCheckDistance,
                                   Layers::DefaultRaycast, _hits, Triggers::Hit, MaxHits);
            for (int i = 0; i < count; ++i) {
                const RayHit& hit = _hits[static_cast<std::size_t>(i)];
                if (!hit.collider || hit.collider->Owner().IsUnder(character)) continue;
                if (!Climbable(hit.collider)) continue;
                // Floor measures 0 degrees and an upright wall 90, so with a limit of 50 a 40
                // degree ramp is passed over.
                if (AngleBetween(hit.normal, Axis::Up) < minWallSteepness) continue;
                if (found && hit.distance >= nearest) continue;
                found = true;
                nearest = hit.distance;
                normal = hit.normal;
            }
        }
    }
    return found;
}

bool WallClimber::Climbable(Collider* collider) {
    if (!collider || collider->isTrigger || collider->Owner().tag == groundTag) return false;
    if (!climbAnySurface) return collider->Owner().tag == wallTag;
    return !IsCharacterCollider(collider);
}

bool WallClimber::IsCharacterCollider(Collider* collider) {
    if (dynamic_cast<CharacterController*>(collider)) return true;
    // The parent search runs once per collider id; try_emplace inserts a placeholder only for a
    // new id, and later calls return the kept answer.
    const auto [entry, added] = _isCharacterCache.try_emplace(collider->GetId(), false);
    if (added) entry->second = collider->Owner().GetInParents<Animator>() != nullptr;
    return entry->second;
}

bool WallClimber::Grounded() {
    // Starts one unit above the pivot so that a floor level with the pivot is still hit; the extra
    // unit of length keeps the reach below the pivot at groundCheckDistance.
    const int count = Use<Physics>().RaycastAll(
        Ray{character->Position() + Vec3(0, 1, 0), Axis::Down}, groundCheckDistance + 1,
        Layers::DefaultRaycast, _hits, Triggers::Hit, MaxHits);
    for (int i = 0; i < count; ++i) {
        Collider* collider = _hits[static_cast<std::size_t>(i)].collider;
        if (!collider || collider->Owner().IsUnder(character) || collider->isTrigger) continue;
        if (dynamic_cast<CharacterController*>(collider)) continue;
        if (collider->Owner().GetInParents<Animator>()) continue;
        return true;
    }
    return false;
}

Vec3 WallClimber::CameraHorizontal(const Vec2& input) {
    if (LengthSquared(input) < 0.0001f) return {};
    if (!cam) cam = Camera::Main();
    Vec3 forward = Axis::Forward, right = Axis::Right;
    if (cam) {
        forward = FlatDirection(cam->Owner().Forward(), Axis::Forward, 0.0001f);
        right = FlatDirection(cam->Owner().Right(), Axis::Right, 0.0001f);
    }
    Vec3 d = forward * input.y + right * input.x;
    // Normalizing and rescaling keeps a half tilted stick at 0.5, while a corner input of (1, 1),
    // length 1.41, is capped at 1.
    if (LengthSquared(d) > 0.0001f) d = glm::normalize(d);
    return d * std::min(Length(input), 1.0f);
}

bool WallClimber::HasChosenPose() const { return poseSel && poseSel->HasPose(); }

void WallClimber::SetPose(int pose) {
    if (anim) anim->SetInteger(PoseHash, pose);
}

void WallClimber::SetSpeed(float speed) {
    if (anim) anim->SetFloat(SpeedHash, speed);
}

}  // namespace veil
