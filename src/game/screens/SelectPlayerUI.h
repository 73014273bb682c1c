#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// The character pop-up on the road into a match, bound to the scene's "SelectPlayerCanvas".
class SelectPlayerUI : public Component {
public:
    /// The last one created; none before.
    static SelectPlayerUI* Instance() { return _instance.Get(); }
    /// The scene's canvas was found.
    bool Ready() const;
    /// Opens the pop-up; it calls at most one of the two continuations, once.
    void Show(int mode, Action onConfirm, Action onBack);

private:
    static inline Ref<SelectPlayerUI> _instance;
};

}  // namespace veil
