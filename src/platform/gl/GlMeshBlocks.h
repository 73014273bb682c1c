#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/gl/FreeRanges.h"

namespace veil::gl {

/// What a vertex is on the GPU.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    /// In linear light, as the lighting uses it: decoded here once, not for every vertex drawn.
    /// Sixteen bits keep the dark end of a baked shade as finely as its eight-bit sRGB.
    std::uint16_t color[4];
    std::uint16_t joints[4];
    float weights[4];
};

/// Where a mesh lies in its block.
struct MeshPlace {
    int block = -1;  ///< None.
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Vertex and index buffers that many meshes share, so that drawing one mesh after another
/// binds nothing new. A mesh takes the first room that fits in a block, with its indices
/// counted from the block's first vertex; a block is given back once the last mesh in it is.
/// A mesh too large for a block gets a block its own size.
class GlMeshBlocks {
public:
    static constexpr std::uint32_t BlockVertices = 1u << 16;
    static constexpr std::uint32_t BlockIndices = 1u << 18;

    GlMeshBlocks() = default;
    ~GlMeshBlocks();
    GlMeshBlocks(const GlMeshBlocks&) = delete;
    GlMeshBlocks& operator=(const GlMeshBlocks&) = delete;

    /// Copies a mesh in; `indices` count from its own first vertex and must lie within it.
    MeshPlace Add(std::span<const GpuVertex> vertices, std::span<const std::uint32_t> indices);
    void Remove(const MeshPlace& place);
    /// What draws a block's meshes, with its index buffer bound.
    GLuint VertexArray(int block) const;
    /// The blocks in use.
    int Count() const;

private:
    struct Block {
        Block(std::uint32_t vertexCount, std::uint32_t indexCount);
        ~Block();
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;

        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        FreeRanges vertices;
        FreeRanges indices;
    };

    std::vector<std::unique_ptr<Block>> _blocks;  ///< Null where one was given back.
};

}  // namespace veil::gl
