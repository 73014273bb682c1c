#include <gtest/gtest.h>

#include "game/paint/PaintCanvas.h"

namespace veil {
namespace {

constexpr Color Red{1, 0, 0, 1};

struct Canvas : testing::Test {
    PaintCanvas canvas;
    Canvas() { canvas.Clear(Colors::White); }

    bool Painted(int x, int y) const { return canvas.At(x, y) != Color32{255, 255, 255, 255}; }
};

TEST_F(Canvas, TextureCoordinatesWrapAndRoundHalfToEven) {
    const std::pair<Vec2, glm::ivec2> cases[] = {
        {{0.5f, 0.5f}, {256, 256}},    // 255.5 goes to the even neighbour
        {{1.0f, 0.0f}, {0, 0}},        // 1 wraps to the first column
        {{1.25f, 0.25f}, {128, 128}},  // 127.75
        {{-0.25f, 0.75f}, {383, 383}},
    };
    for (const auto& [uv, texel] : cases) {
        EXPECT_EQ(PaintCanvas::TexelAt(uv), texel) << uv.x << ", " << uv.y;
    }
}

TEST_F(Canvas, AStampIsSolidInItsMiddleSoftAtItsRimAndClippedAtTheEdge) {
    canvas.StampAtUV({0, 0}, {0.5f, 0.25f, 1, 1}, 22);
    // Full coverage near the centre: each channel is c × 255, truncated.
    EXPECT_EQ(canvas.At(0, 0), (Color32{127, 63, 255, 255}));
    EXPECT_EQ(canvas.At(9, 0), (Color32{127, 63, 255, 255}));
    // At exactly the radius the weight is 0: the colour stays, the alpha is set.
    EXPECT_EQ(canvas.At(22, 0), (Color32{255, 255, 255, 255}));
    const Color32 soft = canvas.At(15, 0);
    EXPECT_GT(soft.r, 127);
    EXPECT_LT(soft.g, 255);
    // Nothing outside the circle, and nothing wrapped round to the far edges.
    EXPECT_FALSE(Painted(16, 16));
    EXPECT_FALSE(Painted(23, 0));
    EXPECT_FALSE(Painted(511, 0));
    EXPECT_FALSE(Painted(0, 511));
}

TEST_F(Canvas, UploadsOnlyWhatChangedAndOnceHoweverManyStamps) {
    const std::uint32_t cleared = canvas.GetTexture()->Version();
    EXPECT_FALSE(canvas.Upload());
    for (int i = 0; i < 5; ++i) canvas.StampAtUV({0.1f * i, 0.5f}, Red, 10);
    EXPECT_EQ(canvas.GetTexture()->Version(), cleared);
    EXPECT_TRUE(canvas.Upload());
    EXPECT_FALSE(canvas.Upload());
    EXPECT_EQ(canvas.GetTexture()->Version(), cleared + 1);
}

TEST_F(Canvas, TheAverageLeavesOutTheUnpaintedBody) {
    EXPECT_EQ(canvas.Average(8), Colors::White);
    // A near-white touch still counts as blank (the blend truncates, hence the half).
    const float nearWhite = 250.5f / 255;
    canvas.Blend(std::vector<TexelWeight>{{0, 1.0f}}, {nearWhite, nearWhite, nearWhite, 1});
    EXPECT_EQ(canvas.At(0, 0), (Color32{250, 250, 250, 255}));
    EXPECT_GT(canvas.Average(8).g, 0.9999f);

    // One painted texel on the sampling grid is the whole average; off the grid it is unseen.
    const Color green = Color::FromBytes({10, 200, 30, 255});
    canvas.Blend(std::vector<TexelWeight>{{8 * 512 + 16, 1.0f}}, green);
    const Color32 painted = canvas.At(16, 8);
    EXPECT_EQ(canvas.Average(8).ToBytes(), painted);
    canvas.Clear(Colors::White);
    canvas.Blend(std::vector<TexelWeight>{{8 * 512 + 17, 1.0f}}, green);
    EXPECT_EQ(canvas.Average(8), Colors::White);
    ASSERT_EQ(canvas.At(17, 8), painted);
    // A stride below 1 samples every texel.
    EXPECT_EQ(canvas.Average(0).ToBytes(), painted);
    EXPECT_EQ(canvas.Average(-3).ToBytes(), painted);
}

}  // namespace
}  // namespace veil
