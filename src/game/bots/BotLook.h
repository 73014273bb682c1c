#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// A seeker bot's head and gun arm: after the animation has posed the bones it turns the neck
/// and head toward where the bot looks and swings the right arm so that the gun points at what
/// it aims at. The corrections are eased, and since the animation poses the bones afresh every
/// frame they never build up.
class BotLook : public Component {
public:
    float maxYaw = 68;             ///< Degrees either side of the body's facing.
    float maxPitch = 38;           ///< Degrees up or down from level.
    float turnSpeed = 6;           ///< Easing rate of the head, per second.
    float neckShare = 0.45f;       ///< 0..1: the neck's share of the turn.
    float aimMaxAngle = 80;        ///< Degrees of arm correction in combat.
    float aimSpeed = 12;           ///< Easing rate of the arm in combat, per second.
    float looseAimFactor = 0.55f;  ///< 0..1: share of the correction while following loosely.
    float looseAimMaxAngle = 45;   ///< Degrees.
    float looseAimSpeed = 5;       ///< Per second, following loosely or relaxing.

    void LookAt(const Vec3& point) {
        _lookPoint = point;
        _hasTarget = true;
    }
    void LookForward() { _hasTarget = _aiming = _looseAim = false; }
    void AimAt(const Vec3& point) {
        _aimPoint = point;
        _aiming = true;
        _looseAim = false;
    }
    void AimLoose(const Vec3& point) {
        _loosePoint = point;
        _looseAim = true;
        _aiming = false;
    }
    void AimRelax() { _aiming = _looseAim = false; }

    float Yaw() const { return _yaw; }
    float Pitch() const { return _pitch; }

    /// After the animation, and after the hand's gun is placed.
    int ExecutionOrder() const override { return 20; }

protected:
    void OnCreate() override;

private:
    void OnLateUpdate(float dt) override;
    static void ApplyLook(Object& bone, float yaw, float pitch, const Vec3& right);
    void AimArm(float dt);

    Ref<Object> head, neck, rightArm, root, gun;
    Vec3 _lookPoint, _aimPoint, _loosePoint;
    bool _hasTarget = false, _aiming = false, _looseAim = false;
    float _yaw = 0, _pitch = 0;
    Quat _armAim;
};

}  // namespace veil
