/*
 * Finds the player character, preferring the recorded one over a search by name.
 */
#include "game/common/PlayerRef.h"

#include "engine/scene/Find.h"

namespace veil {

Object* PlayerRef::Resolve(std::string_view fallbackName) {
    if (Object* active = Active()) return active;
    if (fallbackName.empty()) return nullptr;
    return FindInScene(fallbackName);
}

// Climbs to the topmost parent, so the result may bear another name.
Object* PlayerRef::ResolveTransform(std::string_view fallbackName) {
    Object* found = Resolve(fallbackName);
    if (!found) return nullptr;
    while (found->Parent()) found = found->Parent();
    return found;
}

Object* PlayerRef::FindInSceneByName(std::string_view name) { return FindAny(name); }

}  // namespace veil
