/*
 * Looks objects up by name, root by root, through one shared walk that differs only in whether
 * inactive objects count.
 */
#include "engine/scene/Find.h"

namespace veil {

namespace {

Object* FindNamed(std::string_view name, Include include) {
    if (name.empty()) return nullptr;
    const auto named = [&](const Object& object) { return object.name == name; };
    for (Object* root : World::Current().Roots()) {
        if (Object* found = root->FindIf(include, named)) return found;
    }
    return nullptr;
}

}  // namespace

Object* FindActive(std::string_view name) { return FindNamed(name, Include::ActiveOnly); }

Object* FindAny(std::string_view name) { return FindNamed(name, Include::Inactive); }

Object* FindInScene(std::string_view name) {
    // The active search covers all roots first, so an active object under the last root wins over
    // an inactive one under the first.
    Object* active = FindActive(name);
    return active ? active : FindAny(name);
}

}  // namespace veil
