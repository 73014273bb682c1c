#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// Shows `obj` while this component is enabled and hides it while it is not.
class SelectPlayerCanvas : public Component {
public:
    Ref<Object> obj;  ///< Set by the scene.

protected:
    void OnEnable() override {
        if (obj) obj->SetActive(true);
    }
    void OnDisable() override {
        if (obj) obj->SetActive(false);
    }
};

}  // namespace veil
