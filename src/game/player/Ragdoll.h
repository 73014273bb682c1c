#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// Turns a character with the standard bones into a ragdoll and back.
class Ragdoll : public Component {
public:
    void Trigger();
    void Activate();
    void Deactivate();
    /// Back to the animated character as it was.
    void Teardown();
    bool IsRagdolling() const { return _ragdolling; }

private:
    bool _ragdolling = false;
};

}  // namespace veil
