#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace veil {

class Rigidbody;

/// One end of a joint's range of motion, in degrees. A bounce of 0 stops dead.
struct JointLimit {
    float limit = 0;
    float bounciness = 0;       ///< 0..1.
    float contactDistance = 0;  ///< Degrees; kept for callers that set it, the solver decides.
};

/// A ball joint with limits that ties the body on this object to `connectedBody`, as a shoulder
/// or a knee: it twists about `axis` and swings about `swingAxis` and the third axis. The values
/// are read when the joint is made, at the first step after both bodies exist; changing them
/// afterwards makes it again.
class CharacterJoint : public Component {
public:
    Ref<Rigidbody> connectedBody;  ///< None ties the body to the world.
    Vec3 anchor;                   ///< Local units on this object.
    Vec3 axis{1, 0, 0};            ///< Local; the twist axis.
    Vec3 swingAxis{0, 1, 0};       ///< Local.
    JointLimit lowTwistLimit{-20};
    JointLimit highTwistLimit{70};
    JointLimit swing1Limit{40};  ///< About swingAxis.
    JointLimit swing2Limit{40};  ///< About the third axis.
    /// Lets the solver skip a joint that is already satisfied; off is steadier for chains.
    bool enablePreprocessing = true;

    CharacterJoint();
    ~CharacterJoint() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;

    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace veil
