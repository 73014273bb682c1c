#pragma once

#include "bake/Job.h"
#include "bake/rooms/Layout.h"

namespace veil::bake {

/// Builds a room file as the game will load it, shading and all, and checks its rules.
Room BakeRoom(const std::filesystem::path& file, const std::filesystem::path& source);

/// Looks into a room from above one corner, as the map choice shows it.
Picture MapPicture(const Room& room);

/// `source`/rooms/<Name>.json becomes Rooms/<Name>.glb, and a room, not a backdrop, also gets its
/// picture for the map choice, Sprites/Map_<Name>.png.
std::vector<Job> RoomJobs(const std::filesystem::path& source);

}  // namespace veil::bake
