#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace veil {

class Animator;

/// Finds the gun that the player's character carries and shows it only in the seeker's gun mode.
/// It also carries the fit in the hand that the seeker bots give their copies of the gun.
class GunHolder : public Component {
public:
    std::string characterRootName = "Player";
    std::string handBoneName = "mixamorig:RightHand";
    std::string gunObjectName = "gun";
    Vec3 localPosition{-0.07f, -0.18f, -1.23f};  ///< A bot's copy in its hand, local units.
    Vec3 localEuler{-84.97f, 0, 0};              ///< Degrees.
    Vec3 localScale{10, 10, 10};
    std::string gunStates[2] = {"gun_attack", "gun_walking"};

    Object* Gun() const { return gun.Get(); }
    void SetForceVisible(bool v) { forceVisible = v; }
    void Attach();
    void SetVisible(bool v);

    /// Late, after the bones have been posed, so that it is never drawn a frame early.
    int ExecutionOrder() const override { return 10; }

protected:
    void OnStart() override;

private:
    void OnLateUpdate(float dt) override;

    Ref<Object> gun;
    Ref<Animator> anim;
    bool forceVisible = false;
};

}  // namespace veil
