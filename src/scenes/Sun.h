// The warm afternoon sun that lights every room scene.
#pragma once

namespace veil {
class Object;
}

namespace veil::scenes {

/// Creates the "Directional Light" with its soft shadows.
Object& AddSun();

}  // namespace veil::scenes
