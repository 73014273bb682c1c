// Lays every patch of a mesh's surface out once on a square texture, so that a brush that paints
// one texel paints one spot of the body.
#pragma once

#include <span>

#include "bake/model/Model.h"

namespace veil::bake {

struct AtlasSettings {
    int texels = 512;  ///< Along each side of the texture that will be painted.
    int padding = 4;   ///< Texels of empty space around each patch, so that stamps do not bleed.
};

/// Replaces the texture coordinates of `mesh` by a layout in 0..1 in which no two triangles
/// overlap and every patch has the same texels per unit of area. A patch is a set of triangles
/// joined by shared vertices; within one, the mesh's own coordinates must not fold over.
/// Each of `coarser`, the same parts built with fewer triangles, gets the same layout: each of
/// its patches lies where the patch of `mesh` nearest to it does, so that both show one painted
/// texture. Throws when a patch of theirs reaches beyond that patch's coordinates.
void PackAtlas(Mesh& mesh, std::span<Mesh* const> coarser = {}, const AtlasSettings& settings = {});

}  // namespace veil::bake
