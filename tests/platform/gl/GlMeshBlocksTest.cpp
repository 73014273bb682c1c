/*
 * Checks how meshes are packed into shared GPU buffers: where a mesh is placed, how freed room is
 * used again, and when a block is given back. The buffers need a GLES context, which is opened off
 * screen for each test; without one the test is skipped. The vertices are blank, as nothing is
 * drawn.
 */
#include <gtest/gtest.h>

#include "platform/gl/GlMeshBlocks.h"
#include "platform/gl/OffscreenContext.h"

namespace veil::gl {
namespace {

class GlMeshBlocksTest : public testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        context = OffscreenContext::Open({16, 16}, &whyNot);
        if (!context) GTEST_SKIP() << "no GLES 3.0 context: " << whyNot;
    }

    /// A mesh of `count` vertices and one triangle.
    MeshPlace Add(GlMeshBlocks& blocks, std::uint32_t count) {
        const std::vector<GpuVertex> vertices(count);
        const std::vector<std::uint32_t> indices{0, 1, 2};
        return blocks.Add(vertices, indices);
    }

    // Outlives the `blocks` local to a test, so the buffers are released while the context is
    // still open.
    std::unique_ptr<OffscreenContext> context;
};

TEST_F(GlMeshBlocksTest, MeshesShareABlockAndTakeTheRoomThatOthersLeave) {
    GlMeshBlocks blocks;
    const MeshPlace a = Add(blocks, 100);
    const MeshPlace b = Add(blocks, 100);
    EXPECT_EQ(a.block, b.block);
    EXPECT_NE(blocks.VertexArray(a.block), 0u);
    // Right behind the first mesh, which took 100 vertices and 3 indices.
    EXPECT_EQ(b.firstVertex, 100u);
    EXPECT_EQ(b.firstIndex, 3u);

    blocks.Remove(a);
    // 60 vertices fit into the hole of 100 that `a` left at the start.
    const MeshPlace c = Add(blocks, 60);
    EXPECT_EQ(c.block, a.block);
    EXPECT_EQ(c.firstVertex, 0u) << "where the first was";

    // One too large for a block gets one its own size, and an empty block is given back.
    const MeshPlace large = Add(blocks, GlMeshBlocks::BlockVertices + 1);
    EXPECT_NE(large.block, a.block);
    EXPECT_EQ(blocks.Count(), 2);
    blocks.Remove(large);
    EXPECT_EQ(blocks.Count(), 1);
    EXPECT_EQ(blocks.VertexArray(large.block), 0u);
    blocks.Remove(b);
    blocks.Remove(c);
    EXPECT_EQ(blocks.Count(), 0);
}

TEST_F(GlMeshBlocksTest, AMeshWithoutVerticesOrIndicesTakesNoPlace) {
    GlMeshBlocks blocks;
    EXPECT_EQ(Add(blocks, 0).block, -1);
    // The other half of the rule: vertices alone take no place either, and -1 stands for no place.
    EXPECT_EQ(blocks.Add(std::vector<GpuVertex>(3), {}).block, -1);
    EXPECT_EQ(blocks.Count(), 0);
}

}  // namespace
}  // namespace veil::gl
