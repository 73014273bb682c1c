#pragma once

#include <vector>

#include "engine/scene/System.h"

namespace veil {

class Animator;

/// Poses every running animator once a frame, in the order in which they started running.
class AnimationSystem : public System {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);

    void OnAnimate(float dt) override;

private:
    std::vector<Animator*> _animators;
};

}  // namespace veil
