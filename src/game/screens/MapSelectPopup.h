#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// The map pop-up on the road into a match, bound to the scene's "MapCanvas".
class MapSelectPopup : public Component {
public:
    static MapSelectPopup* Instance() { return _instance.Get(); }
    bool Ready() const;
    /// Opens the pop-up; it calls at most one of the two continuations, once.
    void Show(Action onConfirm, Action onBack);

private:
    static inline Ref<MapSelectPopup> _instance;
};

}  // namespace veil
