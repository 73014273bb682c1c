#pragma once

#include <memory>
#include <string>

#include "engine/core/NameId.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace veil {

class Animator;
class Camera;
class CameraController;
class CharacterController;
class GameModeManager;
class Image;
class Joystick;
class WallClimber;
struct Sprite;

/// Walks the player character from the on-screen joystick with its own gravity, jumps, keeps the
/// climbable step constant in world units at any scale, snaps a wedged character back to where it
/// last moved freely, and turns it while a rotate button is held. Climbing, scouting and freezes
/// take the character's motion over; this only asks them each frame.
class JoystickMover : public Component {
public:
    std::string characterRootName = "Player";
    float moveSpeed = 12;     ///< World units per second at full deflection.
    float acceleration = 80;  ///< Units per second squared toward the stick's velocity.
    bool moveRelativeToCamera = true;
    bool faceMovement = true;
    float turnSpeed = 12;       ///< Turn toward the travel, interpolation factor per second.
    float climbStepHeight = 4;  ///< World units: the tallest stair step, whatever the scale.
    float gravity = 70;         ///< Units per second squared.
    float jumpHeight = 8;       ///< World units.
    float unstickAfter = 0.6f;  ///< Seconds of pushing without progress; 0 never snaps back.
    Ref<Joystick> joystick;     ///< The first joystick in the scene when unset.
    std::string rotateButtonName = "Btn_XoayNhanVat";
    std::string rotateLeftButtonName = "ButtonRotationLeft";
    std::string rotateRightButtonName = "ButtonRotationRight";
    float rotateButtonSpeed = 120;  ///< Degrees per second while a rotate button is held.
    std::shared_ptr<const Sprite> rotOnSprite;   ///< The toggle's picture while they show.
    std::shared_ptr<const Sprite> rotOffSprite;  ///< The toggle's picture while hidden.

    static constexpr NameId SpeedHash{"Speed"};

    /// The seeker's jump button.
    void Jump();
    void ToggleRotateButtons();
    void StartRotateLeft() { _rotHeldDir = 1; }
    void StartRotateRight() { _rotHeldDir = -1; }
    void StopRotate() { _rotHeldDir = 0; }
    void EvtRotateLeftDown(const PointerEvent&) { StartRotateLeft(); }
    void EvtRotateRightDown(const PointerEvent&) { StartRotateRight(); }
    void EvtRotateUp(const PointerEvent&) { StopRotate(); }

    /// A new round: no speed, no fall, no remembered free position, rotate buttons let go.
    void ResetMotion();

    Vec3 Velocity() const { return _moveVel; }
    float VerticalSpeed() const { return _vy; }
    bool HasFreePosition() const { return _haveFreePos; }

protected:
    void OnStart() override;

private:
    void OnUpdate(float dt) override;

    void WireRotateButtons();
    void ShowRotateButtons(bool on);
    void KeepStepHeight();
    void TurnWhileHeld(float dt);
    void FollowFreeze();
    /// Whether something else owns the motion this frame; handles it when so.
    bool MotionTakenOver(const Vec2& stick, float dt);
    void Walk(const Vec2& stick, float dt);
    Vec3 StrafeTarget(const Vec2& stick) const;
    Vec3 SteerTarget(const Vec2& stick, float dt);
    Vec3 CameraRelative(const Vec2& stick) const;
    void MoveWithGravity(const Vec3& horizontal, float dt);
    void CheckWedged(const Vec3& horizontal, const Vec3& before, float speed, float dt);
    void SetSpeedParam(float value);

    bool Frozen() const;
    bool WaitingCountdown() const;
    bool FreeLook() const;
    bool OnWall() const;

    Ref<Object> character;
    Ref<CharacterController> cc;
    Ref<Animator> anim;
    Ref<Camera> cam;
    Ref<WallClimber> climber;
    Ref<CameraController> camCtrl;
    Ref<GameModeManager> gmm;
    Ref<Object> rotateButtonGo, rotLeftGo, rotRightGo;
    Ref<Image> _rotBtnImg;

    Vec3 _moveVel;
    float _vy = 0;
    Vec3 _lastFreePos;
    bool _haveFreePos = false;
    float _stuckTimer = 0;
    bool _joyHidden = false;
    bool _rotBtnsShown = false;
    int _rotHeldDir = 0;
};

}  // namespace veil
