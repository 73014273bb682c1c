/*
 * Turns a bot's neck, head and gun arm on top of the animated pose, once a frame in the late
 * update. The setters only store a target point and a mode; the update turns these into wanted
 * angles, eases the kept angles toward them and applies the result to the bones. With no target
 * the wanted turn is zero, so the bot eases back to its animation instead of snapping.
 */
#include "game/bots/BotLook.h"

namespace veil {

namespace {

/// A look point closer than this to the head (squared world units) leaves the head as animated.
constexpr float LookDeadZoneSquared = 0.04f;
/// A gun closer than this to its aim point does not aim, world units.
constexpr float AimDeadZone = 0.2f;
/// Degrees off the body's facing past which the arm does not aim.
constexpr float AimCone = 110;
constexpr float ArmStillDegrees = 0.15f;

}  // namespace

void BotLook::OnCreate() {
    root = &Owner();
    Owner().ForEach(Include::Inactive, [&](Object& o) {
        if (!head && o.name == "mixamorig:Head") head = &o;
        if (!neck && o.name == "mixamorig:Neck") neck = &o;
        if (!rightArm && o.name == "mixamorig:RightArm") rightArm = &o;
    });
}

void BotLook::ApplyLook(Object& bone, float yaw, float pitch, const Vec3& right) {
    // Multiplying on the left turns the bone about world axes. A positive turn about the right
    // axis tips the view down, so the pitch is negated to make positive values look up.
    bone.SetRotation(AngleAxis(yaw, Axis::Up) * AngleAxis(-pitch, right) * bone.Rotation());
}

void BotLook::OnLateUpdate(float dt) {
    if (!head || !root) return;
    const Vec3 f = FlatDirection(root->Forward(), Axis::Forward);
    const Vec3 r{f.z, 0, -f.x};
    float wantYaw = 0, wantPitch = 0;
    if (_hasTarget) {
        const Vec3 d = _lookPoint - head->Position();
        if (LengthSquared(d) > LookDeadZoneSquared) {
            const Vec3 u = glm::normalize(d);
            // A level target straight to the right asks for 90 degrees and is held at maxYaw, 68
            // by default.
            wantYaw = Clamp(std::atan2(Dot(u, r), Dot(u, f)) * Rad2Deg, -maxYaw, maxYaw);
            wantPitch = Clamp(std::atan2(u.y, std::max(Length(Flat(u)), 0.01f)) * Rad2Deg,
                              -maxPitch, maxPitch);
        }
    }
    const float k = EaseFactor(turnSpeed, dt);
    _yaw += (wantYaw - _yaw) * k;
    _pitch += (wantPitch - _pitch) * k;
    if (neck) ApplyLook(*neck, _yaw * neckShare, _pitch * neckShare, r);
    ApplyLook(*head, _yaw * (1 - neckShare), _pitch * (1 - neckShare), r);
    AimArm(dt);
}

void BotLook::AimArm(float dt) {
    if (!rightArm) return;
    // Looked up again while the reference is empty, since the gun may be given to the bot later.
    if (!gun) gun = Owner().FindUnder("BotGun");
    const bool combat = _aiming;
    const Vec3 point = combat ? _aimPoint : _loosePoint;
    const float factor = combat ? 1 : Clamp01(looseAimFactor);
    const float limit = combat ? aimMaxAngle : looseAimMaxAngle;
    const float rate = combat ? aimSpeed : looseAimSpeed;
    // Stays at no turn unless all the checks below pass, so an arm that loses its aim eases back
    // to the animated pose.
    Quat want;
    if ((_aiming || _looseAim) && factor > 0.001f && gun &&
        Distance(gun->Position(), point) > AimDeadZone) {
        const Vec3 u = glm::normalize(point - gun->Position());
        if (AngleBetween(u, root->Forward()) <= AimCone) {
            const Quat turn = FromToRotation(gun->Forward(), u);
            float angle = glm::degrees(glm::angle(turn));
            // Takes the short way round, 350 degrees becoming -10, so that the clamp below acts on
            // the real deviation. Following loosely, 100 degrees scaled by 0.55 gives 55 and is
            // cut to 45.
            if (angle > 180) angle -= 360;
            const Vec3 axis = glm::axis(turn);
            if (IsFinite(axis) && LengthSquared(axis) > 0) {
                want = AngleAxis(Clamp(factor * angle, -limit, limit), axis);
            }
        }
    }
    _armAim = Slerp(_armAim, want, EaseFactor(rate, dt));
    // The absolute value is taken because a quaternion and its negative are the same rotation.
    const float dot = std::abs(glm::dot(_armAim, Quat{}));
    const float off = dot > 0.999999f ? 0 : AngleBetween(_armAim, Quat{});
    if (off > ArmStillDegrees) rightArm->SetRotation(_armAim * rightArm->Rotation());
}

}  // namespace veil
