#pragma once

#include <optional>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/Texture.h"

namespace veil {

/// Unlit, alpha-blended triangles, drawn in order from both sides: what a canvas turns into.
struct DrawList {
    struct Vertex {
        Vec3 position;  ///< Screen pixels in an overlay, else world units.
        Vec2 uv;
        Color32 color;  ///< Multiplies the texture.
    };

    /// Keeps only what lies over a texture's opaque part; overlays only.
    struct Mask {
        std::shared_ptr<const Texture> texture;  ///< None keeps the whole rectangle.
        Rect screenRect;                         ///< Where the texture lies; nothing shows outside.

        bool operator==(const Mask&) const = default;
    };

    /// A run of vertices, three to a triangle, that share a texture and a mask.
    struct Batch {
        std::shared_ptr<const Texture> texture;  ///< None is plain white.
        std::optional<Mask> mask;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
};

}  // namespace veil
