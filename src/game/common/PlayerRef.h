#pragma once

#include <string_view>

#include "engine/scene/Object.h"

namespace veil {

/// The active player character, recorded by the character choice, and the search that finds the
/// character when nothing is recorded.
class PlayerRef {
public:
    /// The recorded character's root; null when unset or destroyed.
    static Object* Active() { return _active.Get(); }
    static void SetActive(Object* root) { _active = root; }

    /// The recorded character, else the active object named `fallbackName`, else any loaded
    /// object of that name, inactive ones included. Null for an empty name with nothing recorded.
    static Object* Resolve(std::string_view fallbackName);
    /// The root of what Resolve finds: the whole character when the name is on a part of it.
    static Object* ResolveTransform(std::string_view fallbackName);
    /// The first loaded object of that name, inactive ones included.
    static Object* FindInSceneByName(std::string_view name);

private:
    static inline Ref<Object> _active;
};

}  // namespace veil
