// How game code reaches an outside service.
#pragma once

#include "engine/scene/World.h"

namespace veil {

/// The world's service of interface `T`. A program that has its own provides it before the first
/// use; otherwise the local stand-in is provided then.
template <class T>
T& Service() {
    World& world = World::Current();
    if (T* found = world.Find<T>()) return *found;
    return T::ProvideLocal(world);
}

}  // namespace veil
