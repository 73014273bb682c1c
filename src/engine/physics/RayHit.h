#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace veil {

class Collider;
class Object;

/// What a cast met. The pointers stay good until the collider or its object is destroyed.
struct RayHit {
    Collider* collider = nullptr;
    Object* object = nullptr;
    Vec3 point;
    Vec3 normal;             ///< Unit vector pointing back at the caster.
    float distance = 0;      ///< World units along the cast; 0 for a sphere that starts touching.
    Vec2 textureCoord;       ///< Interpolated from a mesh's uvs; zero for other shapes.
    int triangleIndex = -1;  ///< For mesh colliders; -1 otherwise.
};

/// A set of layers, one bit each.
using LayerMask = std::uint32_t;

namespace Layers {
inline constexpr int IgnoreRaycast = 2;  ///< Casts skip it unless their mask asks for it.
inline constexpr LayerMask All = ~LayerMask{0};
inline constexpr LayerMask DefaultRaycast = All & ~(LayerMask{1} << IgnoreRaycast);
constexpr LayerMask Of(int layer) { return LayerMask{1} << layer; }
}  // namespace Layers

/// Whether a cast meets trigger colliders.
enum class Triggers { Hit, Ignore };

}  // namespace veil
