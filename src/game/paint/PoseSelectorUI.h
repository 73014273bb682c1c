#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// The hiding player's pose panel: which pose is chosen, and clearing the choice.
class PoseSelectorUI : public Component {
public:
    /// A pose has been chosen.
    bool HasPose() const { return _pose != 0; }
    /// No pose: the character stands again.
    void ClearSelection() { _pose = 0; }

private:
    int _pose = 0;
};

}  // namespace veil
