#pragma once

#include "engine/core/Ref.h"

namespace veil {

/// Something a world has one of, beside its objects: physics, pointers, a store, a service. It
/// outlives every scene and may take part in the frame. The steps are listed in frame order.
class System : public Tracked {
public:
    /// Also while the world is paused; `realDt` never stands still.
    virtual void OnFrameStart(float /*realDt*/) {}
    /// Also while paused.
    virtual void OnPointers() {}
    virtual void OnFixedStep(float /*dt*/) {}
    /// `ahead` is how far the frame's time is past the last fixed step, as a share of one step.
    virtual void OnFixedStepsDone(float /*ahead*/) {}
    virtual void OnAnimate(float /*dt*/) {}
    virtual void OnLateUpdatesDone(float /*dt*/) {}
    /// Also while paused.
    virtual void OnDraw() {}
    /// The program lost the focus or is about to end: the moment to save.
    virtual void OnSuspend() {}
};

}  // namespace veil
