#pragma once

#include <string_view>

#include "engine/scene/Object.h"

namespace veil {

/// Rooms cast no shadows: their light is baked into the vertices.
namespace RoomShadows {

/// Every renderer under the root, inactive ones included, stops casting.
void DisableCasting(Object* root);
/// The same for the active object of that name.
void DisableCasting(std::string_view roomName);

}  // namespace RoomShadows

}  // namespace veil
