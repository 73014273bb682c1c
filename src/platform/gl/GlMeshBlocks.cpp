/*
 * Hands out parts of large GPU buffers to meshes. Add looks for a block with room for both the
 * vertices and the indices of a mesh, makes a block when none has it, copies the data in and
 * returns the place. The caller must keep that place, since nothing here remembers which mesh lies
 * where, and Remove needs it to free the same ranges. A block's number stays valid while other
 * blocks come and go, because an emptied slot becomes null and is not erased. The GL context must
 * be current whenever a block is made, filled or destroyed.
 */
#include "platform/gl/GlMeshBlocks.h"

#include <algorithm>
#include <cstddef>

namespace veil::gl {

GlMeshBlocks::Block::Block(std::uint32_t vertexCount, std::uint32_t indexCount)
    : vertices(vertexCount), indices(indexCount) {
    GLint bound = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(GpuVertex)), nullptr,
                 GL_STATIC_DRAW);
    // Bound while the vertex array is bound, because the vertex array itself remembers its index
    // buffer; the attribute pointers below likewise remember the vertex buffer bound at that
    // moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), nullptr,
                 GL_STATIC_DRAW);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    constexpr GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised, so 65535 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_SHORT, GL_TRUE, stride, at(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(4);
    // The integer form keeps joint numbers whole; the other call would turn them into floats.
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, stride, at(offsetof(GpuVertex, joints)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, weights)));
    // Whoever draws next finds what they had bound.
    glBindVertexArray(static_cast<GLuint>(bound));
}

GlMeshBlocks::Block::~Block() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

GlMeshBlocks::~GlMeshBlocks() = default;

MeshPlace GlMeshBlocks::Add(std::span<const GpuVertex> vertices,
                            std::span<const std::uint32_t> indices) {
    const auto vertexCount = static_cast<std::uint32_t>(vertices.size());
    const auto indexCount = static_cast<std::uint32_t>(indices.size());
    MeshPlace place{.vertexCount = vertexCount, .indexCount = indexCount};
    if (vertexCount == 0 || indexCount == 0) return place;
    for (std::size_t i = 0; i < _blocks.size() && place.block < 0; ++i) {
        Block* block = _blocks[i].get();
        if (!block) continue;
        const auto firstVertex = block->vertices.Take(vertexCount);
        if (!firstVertex) continue;
        const auto firstIndex = block->indices.Take(indexCount);
        if (!firstIndex) {
            // Both ranges must come from one block, so vertices taken without room for the indices
            // go back before the next block is tried.
            block->vertices.Give(*firstVertex, vertexCount);
            continue;
        }
        place.block = static_cast<int>(i);
        place.firstVertex = *firstVertex;
        place.firstIndex = *firstIndex;
    }
    if (place.block < 0) {
        // A mesh of 100000 vertices and 900 indices gets a block of 100000 vertices and 262144
        // indices; each size grows on its own.
        auto block = std::make_unique<Block>(std::max(vertexCount, BlockVertices),
                                             std::max(indexCount, BlockIndices));
        // The results are not needed: the place keeps its firsts of 0, as the mesh lies at the
        // start of a new block.
        block->vertices.Take(vertexCount);
        block->indices.Take(indexCount);
        const auto empty = std::ranges::find_if(_blocks, [](const auto& b) { return !b; });
        place.block = static_cast<int>(empty - _blocks.begin());
        if (empty == _blocks.end()) {
            _blocks.push_back(std::move(block));
        } else {
            *empty = std::move(block);
        }
    }

    // Written through a target of their own, so that no vertex array's bindings change.
    const Block& block = *_blocks[static_cast<std::size_t>(place.block)];
    glBindBuffer(GL_COPY_WRITE_BUFFER, block.vertexBuffer);
    glBufferSubData(GL_COPY_WRITE_BUFFER,
                    static_cast<GLintptr>(place.firstVertex * sizeof(GpuVertex)),
                    static_cast<GLsizeiptr>(vertexCount * sizeof(GpuVertex)), vertices.data());
    // Drawing passes no base vertex, so the shift is written into the indices: index 2 of a mesh
    // placed at vertex 500 is stored as 502.
    std::vector<std::uint32_t> counted(indices.begin(), indices.end());
    for (std::uint32_t& index : counted) index += place.firstVertex;
    glBindBuffer(GL_COPY_WRITE_BUFFER, block.indexBuffer);
    glBufferSubData(GL_COPY_WRITE_BUFFER,
                    static_cast<GLintptr>(place.firstIndex * sizeof(std::uint32_t)),
                    static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), counted.data());
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return place;
}

// The place must be the one Add returned. A mesh that was empty has block -1 and is ignored here.
void GlMeshBlocks::Remove(const MeshPlace& place) {
    if (place.block < 0 || place.block >= static_cast<int>(_blocks.size())) return;
    auto& block = _blocks[static_cast<std::size_t>(place.block)];
    if (!block) return;
    block->vertices.Give(place.firstVertex, place.vertexCount);
    block->indices.Give(place.firstIndex, place.indexCount);
    // Looking at the vertices is enough, since a placed mesh holds at least one vertex and gives
    // both ranges back together.
    if (block->vertices.AllFree()) block.reset();
}

GLuint GlMeshBlocks::VertexArray(int block) const {
    if (block < 0 || block >= static_cast<int>(_blocks.size())) return 0;
    const auto& found = _blocks[static_cast<std::size_t>(block)];
    return found ? found->vertexArray : 0;
}

int GlMeshBlocks::Count() const {
    return static_cast<int>(std::ranges::count_if(_blocks, [](const auto& b) { return !!b; }));
}

}  // namespace veil::gl
