/*
 * Checks how a colour is picked from the scene, first as plain arithmetic and then by touching a
 * staged wall and crate. A touch first looks for the surface's own texture colour, which sets the
 * brush at once. Where that finds nothing, a read of the drawn screen is left pending and the
 * brush changes only after the next frame.
 */
#include "game/paint/PaintFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"

namespace veil::test {
namespace {

TEST(Eyedropper, FindsTheTexelUnderATiledCoordinate) {
    struct Case {
        Vec2 uv;
        Vec4 tiling;
        glm::ivec2 texel;
    };
    // Tiling holds the scale in its first two numbers and the offset in the last two. In the first
    // case u is 0.3 × 2 + 0.5 = 1.1, which wraps to 0.1 and texel 10. Negative coordinates wrap
    // upwards too: -0.25 becomes 0.75, texel 75.
    const Case cases[] = {
        {{0.3f, 0.3f}, {2, 2, 0.5f, 0}, {10, 60}},  // 0.1 and 0.6 of a 100 × 100 texture
        {{0.5f, 0.25f}, {2, 4, 0, 0}, {0, 0}},      // exactly 1 after tiling wraps to 0
        {{-0.25f, 0.999f}, {1, 1, 0, 0}, {75, 99}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eyedropper::TexelAt(c.uv, c.tiling, 100, 100), c.texel) << c.uv.x;
    }
}

TEST(Eyedropper, LiftsShadedSamplesKeepingTheirHue) {
    struct Case {
        Color in;
        bool ignoreShadow;
        Color out;
    };
    // Lifting scales all channels by one factor that brings the brightest to 0.85, here 4.25 for
    // the grey. For 0.05 that would take 17, so the cap of six applies. Colours already brighter,
    // or almost black, stay as they are, and alpha becomes 1 in every case.
    const Case cases[] = {
        {{0.2f, 0.2f, 0.2f, 1}, true, {0.85f, 0.85f, 0.85f, 1}},
        {{0.05f, 0.02f, 0.01f, 1}, true, {0.3f, 0.12f, 0.06f, 1}},  // six times at most
        {{0.9f, 0.5f, 0.1f, 1}, true, {0.9f, 0.5f, 0.1f, 1}},
        {{0.002f, 0.001f, 0, 1}, true, {0.002f, 0.001f, 0, 1}},
        {{0.2f, 0.1f, 0.1f, 0.5f}, false, {0.2f, 0.1f, 0.1f, 1}},
    };
    for (const Case& c : cases) {
        const Color out = Eyedropper::NormalizeAlbedo(c.in, c.ignoreShadow, 0.85f);
        EXPECT_NEAR(out.r, c.out.r, 1e-5f);
        EXPECT_NEAR(out.g, c.out.g, 1e-5f);
        EXPECT_NEAR(out.b, c.out.b, 1e-5f);
        EXPECT_EQ(out.a, 1);
    }
    // The corner lies two pixels before the touched one and is clamped so that a block of five
    // fits the screen: 1 - 2 becomes 0, 300 - 2 is 298, and at the far edge 1280 - 5 gives 1275.
    EXPECT_EQ(Eyedropper::BlockCorner({1.4f, 300}, {1280, 720}), glm::ivec2(0, 298));
    EXPECT_EQ(Eyedropper::BlockCorner({1279, 719}, {1280, 720}), glm::ivec2(1275, 715));
}

TEST(Loupe, NarrowsTheViewByItsZoom) {
    // Zoom divides the tangent of the half angle, not the angle: tan 30° / 5 is 0.1155, whose
    // arctangent doubled is 13.17°. A zoom below 1 does not widen the view, and the label drops
    // the fraction.
    EXPECT_NEAR(Loupe::FieldOfView(60, 5), 13.17f, 0.01f);
    EXPECT_FLOAT_EQ(Loupe::FieldOfView(60, 0.5f), 60);
    EXPECT_EQ(Loupe::ZoomLabel(0.5f), "ZOOM x0");
    EXPECT_EQ(Loupe::ZoomLabel(2.5f), "ZOOM x2");
}

/// A wall behind the character with a patterned, tinted and tiled texture.
class Sampling : public PaintStage {
protected:
    void SetUp() override {
        Object& wall = Object::Create("Wall");
        Geometry g;
        AddPanel(g, {-40, -40}, {40, 40}, {{0, 0}, {1, 1}}, 2);
        wall.SetPosition({0, 0, 12});
        auto mesh = std::make_shared<Mesh>(g);
        auto material = std::make_shared<Material>("Wallpaper", Color{1, 0.5f, 0.5f, 1});
        Picture stripes(8, 8, {200, 100, 40, 255});
        // One blue column at the left edge of the texture tells a touch there from one anywhere
        // else, while the rows are all alike, so height on the wall does not matter.
        for (int y = 0; y < 8; ++y) stripes.At(0, y) = {20, 20, 220, 255};
        material->baseMap = std::make_shared<Texture>(std::move(stripes));
        material->baseMapTiling = {2, 2, 0, 0};
        wall.Add<MeshRenderer>(mesh, material);
        wall.Add<MeshCollider>().SetMesh(mesh->SharedGeometry());
        // Has a collider but no renderer or material, so a touch on it hits something without a
        // texture colour to take.
        Object& crate = Object::Create("Crate");
        crate.SetPosition({-12, 10, 5});
        crate.Add<BoxCollider>().SetSize(Vec3(4));
        Start();
        paint->OpenDrawing();
        paint->ToggleEyedrop();
    }
    void Touch(const Vec3& at) { paint->OnScenePointer(At(ScreenOf(at))); }
};

TEST_F(Sampling, TakesTheSurfacesOwnColourThroughTheTexture) {
    // World x 12 is texture u 0.65, tiled twice: 0.3 of the texture, texel 2 of 8.
    Touch({12, 10, 12});
    // The material's tint multiplies the texel: red is kept whole, green and blue are halved.
    EXPECT_NEAR(paint->Brush().r, 200 / 255.0f, 1e-4f);
    EXPECT_NEAR(paint->Brush().g, 0.5f * 100 / 255.0f, 1e-4f);
    EXPECT_NEAR(paint->Brush().b, 0.5f * 40 / 255.0f, 1e-4f);
    EXPECT_TRUE(paint->Magnifier().Shown());
    EXPECT_FALSE(paint->Dropper().ReadPending());
    // World x 10 is u 0.625, tiled 0.25: texel 2 again; x 0 is u 0.5, tiled 0: the blue column.
    Touch({0.1f, 10, 12});
    EXPECT_NEAR(paint->Brush().b, 0.5f * 220 / 255.0f, 1e-4f);

    // A pick lasts one touch.
    paint->OnScenePointerUp(At({}));
    EXPECT_EQ(paint->CurrentMode(), VeilskinPaint::Mode::Paint);
    EXPECT_FALSE(paint->Magnifier().Shown());
}

TEST_F(Sampling, ReadsTheDrawnScreenOnceAFrameWhereTheFirstRoadFindsNothing) {
    world.Step(1.0f / 60);  // a frame drawn, so the screen holds the camera's clear colour
    Touch({-12, 10, 5});
    // A second touch within the same frame, made while the first read is still waiting; the brush
    // stays white until the frame is drawn.
    Touch({-12, 10.5f, 5});
    EXPECT_TRUE(paint->Dropper().ReadPending());
    EXPECT_EQ(paint->Brush(), Colors::White);
    world.Step(1.0f / 60);
    EXPECT_FALSE(paint->Dropper().ReadPending());
    // The sky-coloured clear, lifted out of the dark: 0.85 / 0.2 times.
    EXPECT_NEAR(paint->Brush().r, 0.85f, 0.01f);
    EXPECT_NEAR(paint->Brush().g, 0.425f, 0.01f);
    EXPECT_NEAR(paint->Brush().b, 0.2125f, 0.01f);
}

}  // namespace
}  // namespace veil::test
