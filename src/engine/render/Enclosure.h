#pragma once

#include "engine/core/Bounds.h"
#include "engine/scene/Component.h"

namespace veil {

/// The inside of a closed shell, as a room's walls, floor and ceiling close it all round. A
/// camera whose near plane lies wholly inside sees none of the sky behind the shell, so the sky
/// is not drawn for it: its view is cleared to the sky's colour instead.
class Enclosure : public Component {
public:
    Bounds inside;  ///< In its object's own space.

    /// The inside in the world, for its object's pose at the moment of the call.
    Bounds WorldInside() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CopyTo(Object& copy) const override;
};

}  // namespace veil
