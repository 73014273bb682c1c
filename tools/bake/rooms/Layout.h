// A room laid out in JSON: its shell, its props where they stand, and where characters start.
//
//   "shell": {"size": [x, height, z], "floor": look, "walls": look or [4 looks], "roof": look,
//             "dado": {"height", "panel": look, "rail": look, "skirting": look}}
//   "pieces": [{"name", "prop", "at": [x, z] or [x, y, z], "turn": yaw, "scale", "paint"}, ...]
//       or, for a prop that hangs, "wall": 1..4 (north, east, south, west), "along", "up"
//   "player": {"at": [x, z], "turn": yaw}      "stairs": how many staircases it holds
//   "backdrop": true                           a scene to look at, with no shell but
//       "floor": {"name", "size": [x, z], "at": [x, z], "look"} and "walls": [{"name", "from":
//       [x, z], "to", "height", "look", "dado"}, ...], each facing the middle; and "figures":
//       [{"name", "figure", "clip", "at", "turn", "paint"}], characters held still in a pose.
//
// "paint" gives a slot a colour or a look. The floor is y = -8 and the room is centred on x = z =
// 0.
#pragma once

#include <optional>
#include <vector>

#include "bake/rooms/Prop.h"

namespace veil::bake {

/// Every floor, the backdrops' included, is at this height.
constexpr float FloorHeight = -8.0f;
/// A character's pivot is this far above its soles.
constexpr float PivotHeight = 7.0f;

struct Room {
    /// The room's file, to point at in a complaint about the whole, and its name.
    std::optional<Entry> file;
    std::string name;
    Model model;
    /// The entry that each node of the model comes from, to point at in a complaint.
    std::vector<Entry> origins;
    bool backdrop = false;
    Bounds inside;  ///< Within the walls, from the floor to the roof.
    Vec3 playerSpawn;
    float playerYaw = 0.0f;  ///< Degrees.
    std::vector<Vec3> botSpawns;
    int stairs = 0;
    int floorEdge = -1;  ///< The node of the floor's edge under the walls; -1 for none.

    int NodeNamed(const std::string& name) const;
    /// The box around a node's own mesh, in the model's space; none for an empty node.
    std::optional<Bounds> MeshBounds(int node) const;
};

/// `botSpawns` lists the [x, z] at which every room starts its bots; a backdrop takes none.
Room BuildRoom(const Entry& file, const Entry& botSpawns, Library& library);

}  // namespace veil::bake
