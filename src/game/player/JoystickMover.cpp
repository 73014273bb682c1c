/*
 * Turns the stick's deflection into a horizontal velocity and adds a vertical speed of its own,
 * handing both to the character controller as one move per frame. The update keeps the step height
 * and the button turn going first, then asks whether a freeze, free look or a wall owns the
 * motion, and walks only when none does. The states that take over clear the shared velocity, so
 * walking starts again from rest. A jump only writes the vertical speed, which a later move
 * carries out. The wedge check comes last, because it compares the position before and after the
 * move.
 */
#include "game/player/JoystickMover.h"

#include "game/common/PlayerRef.h"
#include "game/player/CameraController.h"
#include "game/player/WallClimber.h"
#include "game/round/GameModeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

namespace veil {

namespace {

/// Gravity, acceleration and the wedge check never take more than this of a frame, so that a
/// long frame cannot throw the character through the floor.
constexpr float MaxStepDt = 0.05f;

Object* FindButton(const std::string& name) { return FindInScene(name); }

}  // namespace

void JoystickMover::OnStart() {
    character = PlayerRef::Resolve(characterRootName);
    if (character) {
        cc = character->Get<CharacterController>();
        anim = character->Get<Animator>();
    } else {
        Log::Warning("[JoystickMover] Character '{}' not found.", characterRootName);
    }
    cam = Camera::Main();
    if (!joystick) joystick = FindComponent<Joystick>();
    if (!joystick) Log::Warning("[JoystickMover] No joystick assigned or found.");
    climber = FindComponent<WallClimber>();
    camCtrl = FindComponent<CameraController>();
    gmm = FindComponent<GameModeManager>();
    WireRotateButtons();
    Log::Info("[JoystickMover] Ready (character={}, joystick={}).", TrueOrFalse(character),
              TrueOrFalse(joystick));
}

void JoystickMover::WireRotateButtons() {
    rotateButtonGo = FindButton(rotateButtonName);
    rotLeftGo = FindButton(rotateLeftButtonName);
    rotRightGo = FindButton(rotateRightButtonName);
    if (rotateButtonGo) _rotBtnImg = rotateButtonGo->Get<Image>();
    // Has to follow the lookups above, since it acts on the arrows and the picture they fill in.
    ShowRotateButtons(false);
    if (!rotateButtonGo) Log::Warning("[JoystickMover] '{}' not found.", rotateButtonName);
    if (!rotLeftGo || !rotRightGo) {
        Log::Warning("[JoystickMover] ButtonRotationLeft/Right not found.");
    }
}

void JoystickMover::ShowRotateButtons(bool on) {
    _rotBtnsShown = on;
    SetActive(rotLeftGo, on);
    SetActive(rotRightGo, on);
    if (_rotBtnImg) {
        const std::shared_ptr<const Sprite>& sprite = on ? rotOnSprite : rotOffSprite;
        if (sprite) _rotBtnImg->sprite = sprite;
    }
    // Ends a turn in progress, which could otherwise go on after the arrows that would stop it are
    // gone.
    if (!on) _rotHeldDir = 0;
}

void JoystickMover::ToggleRotateButtons() { ShowRotateButtons(!_rotBtnsShown); }

// _lastFreePos keeps its old value, but with the flag down CheckWedged will not use it, so a
// character wedged early in a round is not thrown back to a place from the last one.
void JoystickMover::ResetMotion() {
    _moveVel = {};
    _vy = 0;
    _haveFreePos = false;
    _stuckTimer = 0;
    _rotHeldDir = 0;
}

void JoystickMover::OnUpdate(float dt) {
    KeepStepHeight();
    // The arrows have no life of their own: when the toggle button is hidden, they go with it.
    if (_rotBtnsShown && rotateButtonGo && !rotateButtonGo->Active()) ShowRotateButtons(false);
    TurnWhileHeld(dt);
    if (!character || !joystick) return;
    FollowFreeze();
    const Vec2 stick = joystick->Direction();
    if (MotionTakenOver(stick, dt)) return;
    Walk(stick, dt);
}

void JoystickMover::KeepStepHeight() {
    if (!cc || !character) return;
    // The floor of 0.1 bounds the division below for a character scaled to almost nothing. Before
    // clamping, 4 world units at scale 2 become an offset of 2.
    const float s = std::max(character->WorldScale().y, 0.1f);
    cc->stepOffset = Clamp(climbStepHeight / s, 0.1f, s * cc->height - 0.5f);
}

// Scales by the whole dt, so at 120 degrees per second a button held for half a second turns 60
// degrees at any frame rate.
void JoystickMover::TurnWhileHeld(float dt) {
    if (_rotHeldDir == 0 || !character) return;
    if (climber && climber->BlocksRotation()) return;
    character->Rotate(Axis::Up, rotateButtonSpeed * static_cast<float>(_rotHeldDir) * dt);
}

void JoystickMover::FollowFreeze() {
    const bool hidden = Frozen();
    // Acts only when the freeze state changes, so the joystick's active flag is left alone on the
    // frames between.
    if (joystick && hidden != _joyHidden) {
        joystick->Owner().SetActive(!hidden);
        _joyHidden = hidden;
    }
}

// The order is the priority: a freeze or countdown beats free look, and free look beats the wall.
// A frozen character gets no move at all, so it also stops falling.
bool JoystickMover::MotionTakenOver(const Vec2& stick, float dt) {
    if (Frozen() || WaitingCountdown()) {
        SetSpeedParam(0);
        _vy = 0;
        _moveVel = {};
        return true;
    }
    if (FreeLook()) {
        camCtrl->PanFree(stick, dt);
        if (OnWall()) {
            _vy = 0;
        } else {
            // The stick is panning the camera, but a character caught in the air still has to come
            // down, hence a move with no horizontal part.
            MoveWithGravity({}, dt);
        }
        SetSpeedParam(0);
        _moveVel = {};
        return true;
    }
    if (OnWall()) {
        _vy = 0;
        _moveVel = {};
        return true;
    }
    return false;
}

void JoystickMover::Walk(const Vec2& stick, float dt) {
    const bool strafing = camCtrl && camCtrl->IsFirstPerson();
    const Vec3 target = strafing ? StrafeTarget(stick) : SteerTarget(stick, dt);
    // At the defaults a full push takes 12 / 80 = 0.15 seconds to reach top speed, and the capped
    // step limits the gain to 4 units per second in one frame.
    _moveVel = MoveTowards(_moveVel, target, std::min(dt, MaxStepDt) * acceleration);
    const Vec3 before = character->Position();
    MoveWithGravity(_moveVel, dt);
    // Measured from the wanted velocity, not the distance covered, so it stays high against a
    // wall, which is what CheckWedged relies on to see pushing.
    const float speed = moveSpeed > 0.01f ? Clamp01(Length(_moveVel) / moveSpeed) : 0.0f;
    SetSpeedParam(speed);
    CheckWedged(_moveVel, before, speed, dt);
}

// The seeker's over-the-shoulder view strafes: its heading belongs to the aim drag.
Vec3 JoystickMover::StrafeTarget(const Vec2& stick) const {
    if (Clamp(Length(stick), 0.0f, 1.0f) < 0.01f) return {};
    const auto flat = [](const Vec3& v) {
        const Vec3 f = Flat(v);
        return LengthSquared(f) > 0.001f ? glm::normalize(f) : v;
    };
    const Vec3 forward = flat(character->Forward());
    const Vec3 right = flat(character->Right());
    return moveSpeed * (right * stick.x + forward * stick.y);
}

// Also turns the character, which StrafeTarget does not. The second length test catches a
// direction that vanished when the camera's axes were flattened.
Vec3 JoystickMover::SteerTarget(const Vec2& stick, float dt) {
    if (LengthSquared(stick) < 0.0001f) return {};
    const Vec3 dir =
        moveRelativeToCamera && cam ? CameraRelative(stick) : Vec3(stick.x, 0, stick.y);
    if (LengthSquared(dir) < 0.0001f) return {};
    const Vec3 unit = glm::normalize(dir);
    if (faceMovement) {
        character->SetRotation(
            Slerp(character->Rotation(), LookRotation(unit, Axis::Up), turnSpeed * dt));
    }
    // The clamped length keeps the push analogue: half deflection gives 6 of 12 units per second,
    // and a stick longer than 1 gives no more than 12.
    return unit * Clamp(Length(stick), 0.0f, 1.0f) * moveSpeed;
}

// Needs cam, which the caller tests. Each axis is brought back to length 1 after flattening, so a
// camera tilted down does not slow forward travel.
Vec3 JoystickMover::CameraRelative(const Vec2& stick) const {
    const auto flat = [](const Vec3& v) {
        const Vec3 f = Flat(v);
        const float length = Length(f);
        return length > 0.00001f ? f / length : Vec3{};
    };
    const Object& view = cam->Owner();
    return flat(view.Right()) * stick.x + flat(view.Forward()) * stick.y;
}

void JoystickMover::MoveWithGravity(const Vec3& horizontal, float dt) {
    if (!cc || !cc->Enabled()) {
        character->SetPosition(character->Position() + horizontal * dt);
        return;
    }
    const float step = std::min(dt, MaxStepDt);
    // A small downward speed keeps the character pressed to the ground and stops the fall from
    // building up while it stands. The sign test spares the upward speed that Jump sets while
    // still grounded.
    if (cc->isGrounded() && _vy < 0) _vy = -2;
    _vy -= gravity * step;
    cc->Move((horizontal + Axis::Up * _vy) * step);
}

void JoystickMover::CheckWedged(const Vec3& horizontal, const Vec3& before, float speed, float dt) {
    if (unstickAfter <= 0 || !cc || !cc->Enabled() || !character) return;
    if (speed <= 0.1f) {
        _stuckTimer = 0;
        return;
    }
    const Vec3 now = character->Position();
    const float moved = HorizDist(before, now);
    // Uses the same cap as the move; with the full dt a long frame would look like a blocked one.
    // At 12 units per second and 0.02 seconds, 0.24 is expected and less than 0.06 counts as
    // wedged.
    const float expected = Length(Flat(horizontal)) * std::min(dt, MaxStepDt);
    if (expected > 0.001f && moved < 0.25f * expected) {
        _stuckTimer += dt;
        if (_stuckTimer >= unstickAfter && _haveFreePos) {
            // The controller is off while the position is written, so the snap is not treated as a
            // walk with collisions.
            cc->SetEnabled(false);
            character->SetPosition(_lastFreePos);
            cc->SetEnabled(true);
            _stuckTimer = 0;
            _vy = 0;
        }
        return;
    }
    _stuckTimer = 0;
    _lastFreePos = now;
    _haveFreePos = true;
}

void JoystickMover::Jump() {
    if (!cc || !cc->Enabled() || !cc->isGrounded()) return;
    if (OnWall() || FreeLook() || Frozen() || WaitingCountdown()) return;
    // The launch speed that gravity uses up at jumpHeight: sqrt(2 * 70 * 8) is about 33.5 units
    // per second. A negative height counts as 0, which keeps the root defined.
    _vy = std::sqrt(2 * gravity * std::max(jumpHeight, 0.0f));
}

void JoystickMover::SetSpeedParam(float value) {
    if (anim) anim->SetFloat(SpeedHash, value);
}

// In these four queries a component that was not found answers no, so the character simply walks
// in a scene without it.
bool JoystickMover::Frozen() const { return gmm && gmm->PlayerFrozen(); }
bool JoystickMover::WaitingCountdown() const { return gmm && gmm->SeekerHideCountdown(); }
bool JoystickMover::FreeLook() const { return camCtrl && camCtrl->FreeLook(); }
bool JoystickMover::OnWall() const { return climber && climber->IsOnWall(); }

}  // namespace veil
