#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// A short notice that goes away by itself: shows its object for a few seconds, so that a tap
/// on something that cannot be had now still gets an answer. Sits on an object that stays active.
class TimedNotice : public Component {
public:
    Ref<Object> target;    ///< The notice; may be missing.
    float seconds = 2.5f;  ///< How long it stays up.

    /// Shows the notice, for `seconds` from now even when it is already up.
    void Show();
    void Hide();

private:
    RoutineId _timer = 0;
};

}  // namespace veil
