#pragma once

#include <string>

#include "engine/core/Bounds.h"
#include "engine/nav/Navigation.h"

namespace veil {

class Object;
class Renderer;

/// What both bot controllers do to a room before they play in it: find it, make every drawn
/// piece solid, lay ramps over its stairs, bake the navigation mesh the bots walk, and tell its
/// furniture from its shell.
namespace BotRoom {

/// Footprint and height limits of furniture, world units.
constexpr float FurnitureMinFootprint = 2;
constexpr float FurnitureMaxFootprint = 22;
constexpr float FurnitureMinHeight = 3;

/// The room's root: the active object of that name.
Object* Find(const std::string& name);
/// Gives each drawn piece without a collider a mesh collider of its mesh, then adds the stair
/// ramps.
void EnsureColliders(Object* room);
/// World units: the longer side of what the bounds cover on the floor.
float Footprint(const Bounds& bounds);
/// A piece of furniture: 2 to 22 across, at least 3 high, not a part of the shell or a rug.
bool IsFurniture(const Renderer& renderer);
/// The name alone rules the piece out as furniture.
bool NamedOut(const std::string& name);

/// The bake's outcome: the mesh's handle (0 for none) and how many colliders it was built from.
struct Baked {
    NavInstance instance = 0;
    std::size_t sources = 0;
};
/// Bakes the room's walkable floor for the bots' agent and adds it, first removing `previous`
/// when it is still there.
Baked BakeNavMesh(Object& room, NavInstance previous);

}  // namespace BotRoom
}  // namespace veil
