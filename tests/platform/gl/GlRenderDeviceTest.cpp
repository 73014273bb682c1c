/*
 * Draws small scenes with the real GLES device, off screen, and checks the pixels read back, often
 * by comparing two pixels or two pictures. The context is opened once for the suite, while each
 * test gets a new world with its own device, a camera at z -10 looking along +z, a sun, and a
 * textured cube of size 4 at the origin. A test changes this scene, calls `DrawNow` and then reads
 * pixels; a change that is not followed by a draw is not seen. World points are turned into pixels
 * through the camera.
 */
#include <gtest/gtest.h>

#include "platform/gl/GlRenderDevice.h"
#include "platform/gl/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

constexpr glm::ivec2 Size{160, 120};
constexpr Color Background{0.2f, 0.3f, 0.5f, 1};

/// A lit, textured cube before a plain backdrop, seen from the front, on the GPU.
class GlRenderDeviceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string whyNot;
        // `release` hands the context to the static pointer, so `TearDownTestSuite` has to delete
        // it. The reason for a failure is kept, since each test reports its own skip.
        context = OffscreenContext::Open(Size, &whyNot).release();
        if (!context) reason = whyNot;
    }
    static void TearDownTestSuite() {
        delete context;
        context = nullptr;
    }

    void SetUp() override {
        if (!context) GTEST_SKIP() << "no GLES 3.0 context: " << reason;
        // The same size as the off-screen context, so that screen points and pixels read back
        // agree.
        world.emplace(World::Settings{.screenSize = Size});
        graphics = &world->Use<Graphics>();
        graphics->SetDevice(std::make_unique<GlRenderDevice>());
        // Pictures are made on request, so a test knows which state of the scene it is reading.
        graphics->drawEachFrame = false;

        Object& eye = Object::Create("Camera");
        eye.tag = "MainCamera";
        eye.SetPose({0, 0, -10}, Quat{});
        camera = &eye.Add<Camera>();
        camera->clear = Camera::Clear::Color;
        camera->backgroundColor = Background;

        Object& sun = Object::Create("Sun");
        // Shines to the right, down and away from the camera, so it falls on the cube's front, the
        // side that is seen.
        sun.SetLocalRotation(LookRotation({0.3f, -0.4f, 1}));
        light = &sun.Add<Light>();

        // Left half red, right half green.
        Picture picture(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                picture.At(x, y) = x < 4 ? Color32{200, 40, 40, 255} : Color32{40, 200, 40, 255};
        }
        texture = std::make_shared<Texture>(std::move(picture));
        material = std::make_shared<Material>("Cube");
        material->baseMap = texture;
        cube = &Object::Create("Cube");
        cube->Add<MeshRenderer>(std::make_shared<Mesh>(Primitives::Cube(Vec3(4))), material);
    }

    // Ends the world, and with it the device, while the shared context is still open for releasing
    // GPU objects.
    void TearDown() override { world.reset(); }

    /// A wall 6 ahead of the origin, facing the camera, and a sun that shines straight along
    /// the view onto it, casting hard shadows.
    void ShadowOntoAWallBehind() {
        light->shadows = Light::Shadows::Hard;
        // Without a rotation the sun shines along +z, so a shadow on the wall has the same x and y
        // as what casts it.
        light->Owner().SetLocalRotation(Quat{});
        Object& wall = Object::Create("Wall");
        // The plane lies flat as made; a quarter turn about x stands it up towards the camera.
        wall.SetPose({0, 0, 6}, FromEuler({-90, 0, 0}));
        wall.Add<MeshRenderer>(std::make_shared<Mesh>(Primitives::Plane(40)),
                               std::make_shared<Material>("Wall"));
    }
    /// A cube of that size on one bone.
    static std::shared_ptr<Mesh> SkinnedCube(float size) {
        auto mesh = std::make_shared<Mesh>(Primitives::Cube(Vec3(size)));
        // Every vertex hangs on joint 0 with full weight and the bind pose is the identity, so the
        // cube moves as one piece with its bone and sits at the origin while the bone does.
        mesh->skin.joints.assign(mesh->VertexCount(), {0, 0, 0, 0});
        mesh->skin.weights.assign(mesh->VertexCount(), {1, 0, 0, 0});
        mesh->skin.bindPoses = {Mat4(1)};
        mesh->Apply();
        return mesh;
    }

    Color32 PixelAt(int x, int y, const Texture* target = nullptr) {
        // Without a target this reads the screen. Row 0 is the bottom row, where the backdrop test
        // looks for the ground.
        return graphics->ReadPixels({x, y, 1, 1}, target).At(0, 0);
    }
    Color32 Draw(int x, int y) {
        graphics->DrawNow();
        return PixelAt(x, y);
    }

    static inline OffscreenContext* context = nullptr;
    static inline std::string reason;
    std::optional<World> world;
    Graphics* graphics = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;
    Object* cube = nullptr;
};

// The plain sum of the channels, from 0 to 765, so a difference of 60 means 20 a channel on
// average.
int Brightness(Color32 c) { return c.r + c.g + c.b; }

/// Within a rounding of the trip to linear light and back.
bool IsBackground(Color32 c) {
    const Color32 b = Background.ToBytes();
    return std::abs(c.r - b.r) <= 2 && std::abs(c.g - b.g) <= 2 && std::abs(c.b - b.b) <= 2;
}

TEST_F(GlRenderDeviceTest, DrawsTheLitTexturedCubeOverTheBackdrop) {
    graphics->DrawNow();
    // Eight pixels to either side of the middle keep clear of the seam between the two halves of
    // the texture.
    const Color32 left = PixelAt(Size.x / 2 - 8, Size.y / 2);
    const Color32 right = PixelAt(Size.x / 2 + 8, Size.y / 2);
    // The texture has 200 red to 40 green. Testing for a factor of two leaves room for what the
    // lighting does to both channels.
    EXPECT_GT(left.r, 2 * left.g) << "the red half of the texture";
    EXPECT_GT(right.g, 2 * right.r) << "the green half";
    EXPECT_GT(left.r, 120) << "lit by the sun";
    EXPECT_TRUE(IsBackground(PixelAt(2, 2)));
}

/// Each channel within `tolerance` of the colour's bytes.
bool Near(Color32 c, const Color& colour, int tolerance) {
    const Color32 b = colour.ToBytes();
    return std::abs(c.r - b.r) <= tolerance && std::abs(c.g - b.g) <= tolerance &&
           std::abs(c.b - b.b) <= tolerance;
}

TEST_F(GlRenderDeviceTest, ABackdropPaintsAShadedGroundThatFadesIntoTheHorizon) {
    const Color sky{0.2f, 0.4f, 0.9f, 1}, horizon{0.9f, 0.9f, 0.2f, 1}, ground{0.8f, 0.2f, 0.2f, 1};
    cube->SetActive(false);
    camera->clear = Camera::Clear::Sky;
    camera->backdrop = Backdrop{
        .sky = sky, .horizon = horizon, .ground = ground, .groundHeight = -10, .fadeDistance = 400};
    graphics->DrawNow();
    const Color32 open = PixelAt(Size.x / 2, 0);
    EXPECT_TRUE(Near(open, ground, 6)) << "the ground just below the eye";
    // The bottom edge of the view drops 10 over about 17, so half the view height is about 0.58
    // per unit ahead. The centre of this row is 1.5 of 60 rows below the middle and drops about
    // 0.0145 per unit, so it meets the ground some 690 ahead, well past the fade distance of 400.
    EXPECT_TRUE(Near(PixelAt(Size.x / 2, Size.y / 2 - 2), horizon, 12))
        << "far away it is the horizon";
    EXPECT_GT(PixelAt(Size.x / 2, Size.y - 1).b, 150) << "the sky above";

    // The bottom row meets the ground about 17 ahead of the eye; a box standing there shades it.
    camera->backdrop->shadeCentre = {0, 7};
    // The eye is at z -10, so 17 ahead is z 7, the middle of a box that reaches from z 2 to z 12.
    camera->backdrop->shadeHalfSize = {5, 5};
    camera->backdrop->shadeStrength = 0.5f;
    const Color32 shaded = Draw(Size.x / 2, 0);
    // A strength of 0.5 has to take off at least a fifth; the exact falloff is left open.
    EXPECT_LT(Brightness(shaded), Brightness(open) * 4 / 5);
    EXPECT_GT(shaded.r, 2 * shaded.g) << "in the ground's own hue";
    // Far from the spot this pixel shows, so its plain colour must come back.
    camera->backdrop->shadeCentre = {0, 300};
    EXPECT_TRUE(Near(Draw(Size.x / 2, 0), ground, 6)) << "and only near it";
}

TEST_F(GlRenderDeviceTest, TheSunAndTheMaterialChangeWhatIsDrawn) {
    const int lit = Brightness(Draw(Size.x / 2 - 8, Size.y / 2));
    // Turns off the sun's share and leaves the rest of the lighting, so the pixel gets darker but
    // need not be black.
    light->intensity = 0;
    const int unlit = Brightness(Draw(Size.x / 2 - 8, Size.y / 2));
    EXPECT_LT(unlit, lit - 60);

    // A change to the picture shows once applied, without a new texture.
    for (Color32& texel : texture->Pixels().pixels) texel = {30, 30, 220, 255};
    texture->Apply();
    const Color32 blue = Draw(Size.x / 2 - 8, Size.y / 2);
    EXPECT_GT(blue.b, 2 * blue.r);

    // Full emission drives every channel to its limit whatever the texture and the light add,
    // which is why an exact comparison works.
    material->emission = {1, 1, 1, 1};
    const Color32 glowing = Draw(Size.x / 2, Size.y / 2);
    EXPECT_EQ(glowing, (Color32{255, 255, 255, 255}));
}

TEST_F(GlRenderDeviceTest, TheCubeShadowsTheFloorBehindIt) {
    ShadowOntoAWallBehind();
    cube->SetLocalPosition({-4, 0, 0});
    // `LookRotation` takes a direction, here the target minus the eye. From x 10 the camera looks
    // past the cube's side at the wall behind it, which the cube would hide from the front.
    camera->Owner().SetPose({10, 0, -10}, LookRotation(Vec3(-2, 0, 6) - Vec3(10, 0, -10)));
    graphics->DrawNow();
    // The wall right behind the cube, seen past its side, against open wall further right.
    const Vec3 shaded = camera->WorldToScreenPoint({-4, 0, 5.9f});
    // The cube spans x -6 to -2, and so does its shadow, as the sun shines straight ahead. x 6 is
    // well outside it, and z 5.9 lies just before the wall at z 6.
    const Vec3 open = camera->WorldToScreenPoint({6, 0, 5.9f});
    const Color32 inShadow = PixelAt(static_cast<int>(shaded.x), static_cast<int>(shaded.y));
    const Color32 inLight = PixelAt(static_cast<int>(open.x), static_cast<int>(open.y));
    ASSERT_FALSE(IsBackground(inShadow)) << "the wall is there";
    EXPECT_LT(Brightness(inShadow), Brightness(inLight) - 60);

    // The same two pixels without shadows must come out nearly alike, which shows that the
    // darkness above was the shadow and not the viewing angle.
    light->shadows = Light::Shadows::None;
    graphics->DrawNow();
    const Color32 noShadow = PixelAt(static_cast<int>(shaded.x), static_cast<int>(shaded.y));
    EXPECT_NEAR(Brightness(noShadow), Brightness(inLight), 12);
}

TEST_F(GlRenderDeviceTest, ARoughSurfaceLitAVertexLooksAsItDoesLitAPixel) {
    // A rough wall under a slanting sun, the cube's shadow on it, seen at an angle so that its
    // highlight and its reflection change over it. Two-sided, its light is worked out a pixel.
    light->shadows = Light::Shadows::Soft;
    light->Owner().SetLocalRotation(LookRotation({0.4f, -0.3f, 1}));
    auto rough = std::make_shared<Material>("Plaster");
    rough->smoothness = 0.38f;
    rough->baseColor = {0.2f, 0.2f, 0.25f, 1};  // Dark, so that its reflection shows.
    Object& wall = Object::Create("Wall");
    wall.SetPose({0, 0, 6}, FromEuler({-90, 0, 0}));
    wall.Add<MeshRenderer>(std::make_shared<Mesh>(Primitives::Plane(40, 10)), rough);
    cube->SetLocalPosition({-3, 0, 0});
    camera->Owner().SetPose({10, 2, -10}, LookRotation(Vec3(-2, 0, 6) - Vec3(10, 2, -10)));
    // The shadow lies well within the shadow distance, then where it fades out (some 20 away).
    for (const float shadowDistance : {100.0f, 22.0f}) {
        SCOPED_TRACE(shadowDistance);
        // At 22 the wall lies where the shadows fade out, so both ways of lighting have to fade
        // them alike.
        world->Use<QualitySettings>().renderPipeline->shadowDistance = shadowDistance;
        rough->doubleSided = false;
        graphics->DrawNow();
        const Picture byVertex = graphics->ReadPixels({0, 0, Size.x, Size.y});
        // The one thing that differs between the two pictures.
        rough->doubleSided = true;
        graphics->DrawNow();
        const Picture byPixel = graphics->ReadPixels({0, 0, Size.x, Size.y});
        // `worst` is the largest difference in a single channel anywhere in the picture. `dark`
        // starts at the highest possible brightness and `bright` at the lowest, so the first wall
        // or cube pixel replaces both.
        int worst = 0, dark = 255 * 3, bright = 0;
        for (std::size_t i = 0; i < byPixel.pixels.size(); ++i) {
            const Color32 a = byVertex.pixels[i], b = byPixel.pixels[i];
            worst =
                std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // The backdrop is left out, or its colour could supply the contrast that is asked for
            // below.
            if (!IsBackground(b)) {
                dark = std::min(dark, Brightness(b));
                bright = std::max(bright, Brightness(b));
            }
        }
        EXPECT_LE(worst, 4);
        // Guards the comparison: two evenly flat pictures would also match, but would say nothing
        // about highlights or shadows.
        EXPECT_GT(bright - dark, 60) << "the picture holds light and shadow";
    }
}

TEST_F(GlRenderDeviceTest, ASkinnedFigureIsLitAsTheSameMeshWithoutASkin) {
    // Seen from above and the side, so that faces turned up, sideways and towards the sun show.
    camera->Owner().SetPose({7, 6, -10}, LookRotation(-Vec3(7, 6, -10)));
    graphics->DrawNow();
    const Picture still = graphics->ReadPixels({0, 0, Size.x, Size.y});
    // The plain cube makes way for a skinned one of the same size and material, so the two
    // pictures should match pixel by pixel.
    cube->SetActive(false);
    Object& figure = Object::Create("Figure");
    auto& skinned = figure.Add<SkinnedMeshRenderer>();
    skinned.mesh = SkinnedCube(4);
    // The bone stays at the origin, so skinning must leave each vertex where it was.
    skinned.bones = {Ref<Object>(Object::Create("Bone", &figure))};
    skinned.SetSharedMaterial(material);
    graphics->DrawNow();
    const Picture posed = graphics->ReadPixels({0, 0, Size.x, Size.y});
    int worst = 0, drawn = 0;
    for (std::size_t i = 0; i < still.pixels.size(); ++i) {
        const Color32 a = still.pixels[i], b = posed.pixels[i];
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        // Counts the pixels the cube covers. At least 960 of the 19200 are required, so two empty
        // pictures cannot pass as equal.
        drawn += IsBackground(a) ? 0 : 1;
    }
    EXPECT_GT(drawn, Size.x * Size.y / 20);
    EXPECT_LE(worst, 3);
}

TEST_F(GlRenderDeviceTest, ASkinnedFiguresShadowIsCastByItsStandIn) {
    ShadowOntoAWallBehind();
    cube->SetActive(false);
    Object& figure = Object::Create("Figure");
    Object& bone = Object::Create("Bone", &figure);
    // The bone alone is moved, so both the figure and its shadow have to follow it to x -4.
    bone.SetLocalPosition({-4, 0, 0});
    auto& skinned = figure.Add<SkinnedMeshRenderer>();
    skinned.mesh = SkinnedCube(4);
    // Size 1 against the visible size 4: on the wall its shadow reaches 0.5 from the middle, where
    // the visible mesh would reach 2.
    skinned.shadowMesh = SkinnedCube(1);
    skinned.bones = {Ref<Object>(bone)};
    skinned.SetSharedMaterial(std::make_shared<Material>("Skin"));
    camera->Owner().SetPose({10, 0, -10}, LookRotation(Vec3(-2, 0, 6) - Vec3(10, 0, -10)));
    graphics->DrawNow();
    // The wall behind the middle of the figure is in the stand-in's shadow; the wall behind the
    // figure's edge, which the small stand-in does not reach, is lit.
    const auto brightness = [&](const Vec3& at) {
        const Vec3 p = camera->WorldToScreenPoint(at);
        return Brightness(PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    const int open = brightness({6, 0, 5.9f});
    EXPECT_LT(brightness({-4, 0, 5.9f}), open - 60);
    // 1.6 above the middle lies inside the figure's outline of 2 but outside the small mesh's 0.5.
    // If the visible mesh cast the shadow, this point would be dark.
    EXPECT_NEAR(brightness({-4, 1.6f, 5.9f}), open, 12);
}

TEST_F(GlRenderDeviceTest, WithoutSpecularLightHowGlossyASurfaceIsChangesNothing) {
    // The sun from behind the eye, so that the cube's front shows its highlight.
    light->Owner().SetLocalRotation(LookRotation({0.1f, -0.1f, 1}));
    // Sets the smoothness, draws, and returns the whole picture. The material keeps the last
    // value.
    const auto picture = [&](float smoothness) {
        material->smoothness = smoothness;
        graphics->DrawNow();
        return graphics->ReadPixels({0, 0, Size.x, Size.y}).pixels;
    };
    // Shows first that smoothness matters in this view; without that, the equality below would
    // prove nothing.
    EXPECT_NE(picture(0.9f), picture(0.1f)) << "with highlights";
    world->Use<QualitySettings>().specular = false;
    const auto diffuse = picture(0.9f);
    EXPECT_EQ(diffuse, picture(0.1f));
    // Reads the picture drawn last, to rule out that the two were equal because both were dark.
    EXPECT_GT(Brightness(graphics->ReadPixels({Size.x / 2 - 8, Size.y / 2, 1, 1}).At(0, 0)), 120)
        << "still lit by the sun";
}

TEST_F(GlRenderDeviceTest, SkinnedMeshesFollowTheirBones) {
    cube->SetActive(false);
    // Shared by both figures on purpose: a pose kept with the mesh instead of with the figure
    // would draw them in the same place.
    const auto mesh = SkinnedCube(2);
    // Two figures on one mesh, each bent by a bone of its own.
    std::vector<Object*> bones;
    for (const char* name : {"Figure", "Other"}) {
        Object& figure = Object::Create(name);
        bones.push_back(&Object::Create("Bone", &figure));
        auto& skinned = figure.Add<SkinnedMeshRenderer>();
        skinned.mesh = mesh;
        skinned.bones = {Ref<Object>(*bones.back())};
        skinned.SetSharedMaterial(std::make_shared<Material>("Skin", Color{0.9f, 0.8f, 0.2f, 1}));
    }
    // Tells whether anything covers the world point (x, 0, 0) in the picture drawn last.
    const auto drawnAt = [&](float x) {
        const Vec3 p = camera->WorldToScreenPoint({x, 0, 0});
        return !IsBackground(PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    bones[0]->SetLocalPosition({-3, 0, 0});
    // Raised to y 3, this cube of size 2 covers y 2 to 4 and stays clear of the points at y 0 that
    // `drawnAt` looks at.
    bones[1]->SetLocalPosition({0, 3, 0});
    graphics->DrawNow();
    EXPECT_TRUE(drawnAt(-3));
    EXPECT_FALSE(drawnAt(3));
    // Nothing but the bone changes between the draws; the mesh is not applied again.
    bones[0]->SetLocalPosition({3, 0, 0});
    graphics->DrawNow();
    EXPECT_FALSE(drawnAt(-3));
    EXPECT_TRUE(drawnAt(3));
    const Vec3 up = camera->WorldToScreenPoint({0, 3, 0});
    EXPECT_FALSE(IsBackground(PixelAt(static_cast<int>(up.x), static_cast<int>(up.y))))
        << "the other keeps its own pose";
}

TEST_F(GlRenderDeviceTest, CamerasDrawIntoTheirTargetsWithTheirMasks) {
    auto target = Texture::RenderTarget(32, 32);
    Object& second = Object::Create("Loupe");
    // The same pose as the main camera, so the cube is in the middle of this square picture too,
    // and its corner shows the background.
    second.SetPose({0, 0, -10}, Quat{});
    Camera& loupe = second.Add<Camera>();
    loupe.targetTexture = target;
    loupe.clear = Camera::Clear::Color;
    loupe.backgroundColor = Colors::Black;
    // A disabled camera takes no part in ordinary draws, so its texture changes only when `Render`
    // asks for it.
    loupe.SetEnabled(false);
    loupe.Render();
    graphics->DrawNow();
    EXPECT_GT(Brightness(PixelAt(16, 16, target.get())), 100) << "the cube in the texture";
    EXPECT_EQ(PixelAt(1, 1, target.get()), (Color32{0, 0, 0, 255}));

    // Not asked again, it keeps its picture; with the cube's layer masked out it draws none.
    cube->layer = 3;
    // The mask has one bit for each layer. Clearing bit 3 hides the cube, now on layer 3, from
    // this camera alone.
    loupe.cullingMask = ~(1u << 3);
    graphics->DrawNow();
    EXPECT_GT(Brightness(PixelAt(16, 16, target.get())), 100);
    loupe.Render();
    graphics->DrawNow();
    // Black again, so the target was cleared even though the camera had nothing left to draw.
    EXPECT_EQ(PixelAt(16, 16, target.get()), (Color32{0, 0, 0, 255}));
}

TEST_F(GlRenderDeviceTest, RenderScaleAndSamplesKeepThePicture) {
    auto& quality = world->Use<QualitySettings>();
    for (const auto& [scale, samples] :
         {std::pair(0.6f, 1), std::pair(0.85f, 2), std::pair(1.0f, 4)}) {
        // At 0.6 the 160 by 120 picture is worked out at 96 by 72 and then stretched to full size,
        // so the same pixel positions must still show the cube and the backdrop.
        quality.renderPipeline->renderScale = scale;
        quality.renderPipeline->msaaSampleCount = samples;
        const Color32 center = Draw(Size.x / 2 - 8, Size.y / 2);
        EXPECT_GT(center.r, 2 * center.g) << "scale " << scale << ", samples " << samples;
        EXPECT_TRUE(IsBackground(PixelAt(2, 2)));
    }
}

}  // namespace
}  // namespace veil
