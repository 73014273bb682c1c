#pragma once

#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace veil {

class Material;
class Renderer;
struct RayHit;

/// The colour of a surface as the bots judge it: the mean of a 6 by 6 block of the material's
/// base texture around a texture coordinate, times its tint, read from the texture's CPU copy.
/// Each material is read once, at the first coordinate asked about, and remembered for the
/// sampler's life, so that a surface keeps one colour however often it is looked at.
class TexelSampler {
public:
    static constexpr int Block = 6;       ///< Texels along each side of the block.
    static constexpr int MaxCopy = 1024;  ///< Texels: larger textures are read as if shrunk.

    /// The middle of the rectangle that bounds the mesh's texture coordinates; (0.5, 0.5) when
    /// they cannot be read.
    static Vec2 MeshUvCenter(const Renderer* renderer);
    /// White for no material; the tint alone for a material without a texture.
    Color SampleTexAtUV(const Material* material, Vec2 uv);
    /// The colour where a ray met a surface: the renderer on the hit object or its nearest
    /// parent, at the hit's texture coordinate (the mesh's middle where there is none).
    Color ColorAtHit(const RayHit& hit);

    std::size_t CachedCount() const { return _colors.size(); }

private:
    std::unordered_map<Id, Color> _colors;  ///< By material id.
};

}  // namespace veil
