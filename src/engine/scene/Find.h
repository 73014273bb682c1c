// Searches of the current world: root by root, depth first.
#pragma once

#include "engine/scene/World.h"

namespace veil {

/// The first active object of that name.
Object* FindActive(std::string_view name);
/// The first object of that name, active or not; none for an empty name.
Object* FindAny(std::string_view name);
/// The first active object of that name, else the first inactive one; none for an empty name.
Object* FindInScene(std::string_view name);

/// The first component of the type.
template <class T>
T* FindComponent(Include include = Include::ActiveOnly) {
    for (Object* root : World::Current().Roots()) {
        if (T* found = root->GetInChildren<T>(include)) return found;
    }
    return nullptr;
}

/// `visit` must not add or remove root objects.
template <class Visit>
void ForEachObject(Include include, const Visit& visit) {
    for (Object* root : World::Current().Roots()) root->ForEach(include, visit);
}

template <class T>
std::vector<T*> FindComponents(Include include = Include::ActiveOnly) {
    std::vector<T*> found;
    ForEachObject(include, [&](Object& object) { object.Collect(found); });
    return found;
}

/// Activates or deactivates an object that may be missing.
inline void SetActive(Object* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace veil
