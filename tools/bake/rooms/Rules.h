// The rules of the world that a room's model shows, checked before it is written.
#pragma once

#include "bake/rooms/Layout.h"
#include "bake/rooms/Tracer.h"

namespace veil::bake {

/// The most triangles a room may hold.
constexpr int TriangleBudget = 60000;

/// Whether the bots' hiding-spot search takes a mesh of this name and size for furniture.
bool CountsAsFurniture(const std::string& name, const Bounds& bounds);
/// Whether shots stop at an object of this name.
bool StopsShots(const std::string& name);

/// Throws SourceError, naming the entry at fault, for the first rule that the room breaks.
void CheckRoom(const Room& room, const Tracer& tracer);

}  // namespace veil::bake
