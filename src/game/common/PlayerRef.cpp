#include "game/common/PlayerRef.h"

#include "engine/scene/Find.h"

namespace veil {

Object* PlayerRef::Resolve(std::string_view fallbackName) {
    if (Object* active = Active()) return active;
    if (fallbackName.empty()) return nullptr;
    if (Object* found = FindActive(fallbackName)) return found;
    return FindInSceneByName(fallbackName);
}

Object* PlayerRef::ResolveTransform(std::string_view fallbackName) {
    Object* found = Resolve(fallbackName);
    if (!found) return nullptr;
    while (found->Parent()) found = found->Parent();
    return found;
}

Object* PlayerRef::FindInSceneByName(std::string_view name) {
    if (name.empty()) return nullptr;
    Object* found = nullptr;
    for (Object* root : World::Current().Roots()) {
        found = root->FindIf(Include::Inactive, [&](Object& o) { return o.name == name; });
        if (found) break;
    }
    return found;
}

}  // namespace veil
