/*
 * Checks what Graphics gathers into a frame: which surfaces each view draws, what casts and
 * receives shadows, how the shadow map is fitted, and how quality settings, canvases and clearing
 * come through. The fixture puts one camera at the origin and places named boxes about it. Collect
 * builds a frame from the scene as it stands, so the tests change the scene or the settings and
 * collect again. Views, shadows and canvases refer to the frame's lists by index, so they are read
 * together with the frame they came from. Material tests close the file and need no world.
 */
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Enclosure.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

/// A camera at the origin looking along +z, and boxes to place about it.
class GraphicsTest : public testing::Test {
protected:
    // The screen is 4 by 3, so with a vertical view of 60 degrees the camera sees about 5.8 up and
    // 7.7 sideways at a distance of 10.
    GraphicsTest() : world(World::Settings{.screenSize = {400, 300}}) {
        Object& eye = Object::Create("Camera");
        eye.tag = "MainCamera";
        camera = &eye.Add<Camera>();
        camera->farClip = 100;
        graphics = &world.Use<Graphics>();
    }

    // The boxes share one mesh, but each has a material named after it, and that name is how the
    // tests tell surfaces apart in a frame.
    MeshRenderer& Box(const char* name, const Vec3& at, int layer = 0) {
        Object& object = Object::Create(name);
        object.layer = layer;
        object.SetPosition(at);
        return object.Add<MeshRenderer>(mesh, std::make_shared<Material>(name));
    }

    /// The names of the objects whose surfaces the view draws.
    static std::vector<std::string> Drawn(const Frame& frame, const Frame::View& view) {
        std::vector<std::string> names;
        // A view holds indices into the surfaces of its own frame, so the two arguments must
        // belong together.
        for (const std::uint32_t i : view.surfaces)
            names.push_back(frame.surfaces[i].material->name);
        return names;
    }

    World world;
    Camera* camera = nullptr;
    Graphics* graphics = nullptr;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(Primitives::Cube());
};

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST_F(GraphicsTest, ViewsDrawWhatIsRunningInTheirFrustumAndMask) {
    Box("Ahead", {0, 0, 10});
    Box("Behind", {0, 0, -10});
    Box("TooFar", {0, 0, 150});
    // At a distance of 10 the view reaches only about 7.7 to the left.
    Box("FarLeft", {-50, 0, 10});
    Box("OtherLayer", {1, 0, 10}, 4);
    // This box and the ones after it stand within the frustum, so only their state or layer can
    // keep them out.
    Box("Disabled", {2, 0, 10}).SetEnabled(false);
    Box("Inactive", {3, 0, 10}).Owner().SetActive(false);
    Box("ShadowOnly", {-1, 0, 10}).shadowCasting = Renderer::ShadowCasting::ShadowsOnly;
    camera->cullingMask = ~(1u << 4);

    const Frame& frame = graphics->Collect();
    ASSERT_EQ(frame.views.size(), 1u);
    EXPECT_THAT(Drawn(frame, frame.views[0]), ElementsAre("Ahead"));
    // Eight boxes less the disabled and the inactive one. The frustum and the mask choose a view's
    // surfaces, not the frame's.
    EXPECT_EQ(frame.surfaces.size(), 6u) << "all that runs, for shadows too";

    camera->cullingMask = ~0u;
    const Frame& again = graphics->Collect();
    // With the mask open, ShadowOnly still isn't drawn.
    EXPECT_THAT(Drawn(again, again.views[0]), UnorderedElementsAre("Ahead", "OtherLayer"));
}

TEST_F(GraphicsTest, TexturesAreDrawnBeforeTheScreenAndEachInDepthOrder) {
    camera->depth = 1;
    Object& overlay = Object::Create("Overlay");
    overlay.Add<Camera>().depth = -1;
    Object& loupe = Object::Create("Loupe");
    auto& loupeCamera = loupe.Add<Camera>();
    loupeCamera.targetTexture = Texture::RenderTarget(64, 64);
    loupeCamera.SetEnabled(false);

    EXPECT_EQ(graphics->Collect().views.size(), 2u) << "a disabled camera draws only when asked";
    // Asks for a single drawing. The views go from two to three in the next frame and back to two
    // in the one after.
    loupeCamera.Render();
    graphics->DrawNow();
    const Frame& frame = graphics->LastFrame();
    ASSERT_EQ(frame.views.size(), 3u);
    EXPECT_EQ(frame.views[0].target, loupeCamera.targetTexture);
    EXPECT_EQ(frame.views[0].viewport.Size(), Vec2(64, 64));
    EXPECT_EQ(frame.views[1].view, overlay.Get<Camera>()->ViewMatrix());
    EXPECT_EQ(frame.views[2].view, camera->ViewMatrix());
    EXPECT_EQ(graphics->Collect().views.size(), 2u) << "asked once, drawn once";
}

TEST_F(GraphicsTest, TheSunsShadowTakesTheCastersWhoseShadowsFallInView) {
    Object& sun = Object::Create("Sun");
    // Down and ahead at 45 degrees: a shadow moves 1 along z for each 1 it falls. The shadow tests
    // below use the same sun.
    sun.SetLocalRotation(LookRotation({0, -1, 1}));
    Light& light = sun.Add<Light>();
    EXPECT_FALSE(graphics->Collect().views[0].shadow) << "no shadows asked for";

    light.shadows = Light::Shadows::Soft;
    // From z = 10 to 50 ahead, its top at y = -2.5.
    Box("Ground", {0, -3, 30}).Owner().SetLocalScale({40, 1, 40});
    // Behind the camera but up towards the sun, so its shadow falls ahead, about z = 20.
    Box("Overhead", {0, 20, -2});
    // Behind the camera, its shadow too.
    Box("Behind", {0, 0, -30});
    // The sun has no sideways slant, so its shadow stays at x = 500, far outside the view.
    Box("Elsewhere", {500, 0, 20});
    Box("Unshadowed", {1, -2, 20}).shadowCasting = Renderer::ShadowCasting::Off;
    const Frame& frame = graphics->Collect();
    const auto& shadow = frame.views[0].shadow;
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadow->soft);
    std::vector<std::string> casters;
    for (const std::uint32_t i : shadow->casters)
        casters.push_back(frame.surfaces[i].material->name);
    EXPECT_THAT(casters, UnorderedElementsAre("Ground", "Overhead"));

    auto& quality = world.Use<QualitySettings>();
    // The quality setting limits what the light asks for: HardOnly keeps the shadow but makes it
    // hard, and Disable leaves the view without one.
    quality.shadows = QualitySettings::ShadowQuality::HardOnly;
    EXPECT_FALSE(graphics->Collect().views[0].shadow->soft);
    quality.shadows = QualitySettings::ShadowQuality::Disable;
    EXPECT_FALSE(graphics->Collect().views[0].shadow);
}

TEST_F(GraphicsTest, TheShadowMapIsFittedToItsCastersWithTexelsOfOneSize) {
    Object& sun = Object::Create("Sun");
    sun.SetLocalRotation(LookRotation({0, -1, 1}));
    sun.Add<Light>().shadows = Light::Shadows::Soft;
    MeshRenderer& ground = Box("Ground", {0, -3, 50});
    ground.Owner().SetLocalScale({140, 1, 100});
    ground.shadowCasting = Renderer::ShadowCasting::Off;  // As a room's, which casts none.
    Box("Near", {0, 0, 20});
    // World units a texel, and where a point falls on the map, from -1 to 1.
    const auto texel = [](const Frame::Shadow& shadow) {
        const Mat4& m = shadow.viewProjection;
        // These three elements are the first row of the matrix: how far x on the map moves for
        // each world unit. The map is 2 wide in those terms, so a row of length 0.05 means a map
        // 40 units across, or about 0.039 a texel at a resolution of 1024.
        return 2 / Length(Vec3(m[0][0], m[1][0], m[2][0])) / float(shadow.resolution);
    };
    const auto onMap = [](const Frame::Shadow& shadow, const Vec3& point) {
        return glm::all(
            glm::lessThan(glm::abs(TransformPoint(shadow.viewProjection, point)), Vec3(1)));
    };
    // Copied out, not referred to, as it is compared below with the shadow of a later frame.
    const Frame::Shadow one = *graphics->Collect().views[0].shadow;
    EXPECT_LT(one.resolution, graphics->LastFrame().shadowResolution) << "a small map for one";
    EXPECT_TRUE(onMap(one, {0, 0, 20}));
    // The caster at (0, 0, 20) drops 2.5 to the ground's top and so moves 2.5 along z. The map
    // must hold that spot as well as the caster.
    EXPECT_TRUE(onMap(one, {0, -2.5f, 22.5f})) << "where its shadow falls";
    // Where the shadow of the box added next will fall. Nothing casts there yet, so the map
    // needn't reach it.
    EXPECT_FALSE(onMap(one, {60, -2.5f, 92.5f}));

    Box("Far", {60, 0, 90});
    const Frame::Shadow two = *graphics->Collect().views[0].shadow;
    EXPECT_GT(two.resolution, one.resolution);
    // The wider area is met with more texels, not larger ones, so shadows don't turn coarser when
    // a caster comes into view.
    EXPECT_NEAR(texel(two), texel(one), texel(one) * 1e-3f);
    EXPECT_TRUE(onMap(two, {0, -2.5f, 22.5f}));
    EXPECT_TRUE(onMap(two, {60, -2.5f, 92.5f}));
}

TEST_F(GraphicsTest, TheMapsTexelsAreOfAboutOneSizeWhateverDistanceTheShadowsReach) {
    Object& sun = Object::Create("Sun");
    sun.SetLocalRotation(LookRotation({0, -1, 1}));
    sun.Add<Light>().shadows = Light::Shadows::Hard;
    Box("Ground", {0, -3, 50}).Owner().SetLocalScale({300, 1, 300});
    // Beyond the longest shadow distance tried, so that the far plane isn't what limits the
    // shadows.
    camera->farClip = 500;
    auto& quality = world.Use<QualitySettings>();
    const auto texelAt = [&](float distance) {
        quality.shadowDistance = distance;
        // The pipeline, where there is one, has a shadow distance of its own, so both are set
        // alike.
        if (quality.renderPipeline) quality.renderPipeline->shadowDistance = distance;
        const Frame& frame = graphics->Collect();
        const Mat4& m = frame.views[0].shadow->viewProjection;
        return 2 / Length(Vec3(m[0][0], m[1][0], m[2][0])) /
               float(frame.views[0].shadow->resolution);
    };
    // The distances of the three graphics levels, against the middle one.
    const float middle = texelAt(100);
    for (const float distance : {50.0f, 150.0f}) {
        // The bounds are nearly each other's inverse, 1 / 1.4 being about 0.71, so a texel may be
        // coarser or finer by much the same factor.
        EXPECT_THAT(texelAt(distance) / middle,
                    testing::AllOf(testing::Gt(0.7f), testing::Lt(1.4f)))
            << "shadows reaching " << distance;
    }
}

TEST_F(GraphicsTest, OnlyWhatAShadowMayFallOnReadsTheMap) {
    Object& sun = Object::Create("Sun");
    sun.SetLocalRotation(LookRotation({0, -1, 1}));
    sun.Add<Light>().shadows = Light::Shadows::Soft;
    const auto receiver = [&](const char* name, const Vec3& at) -> MeshRenderer& {
        MeshRenderer& box = Box(name, at);
        // Receivers cast nothing, which leaves Caster as the only source of shadow.
        box.shadowCasting = Renderer::ShadowCasting::Off;
        return box;
    };
    receiver("Ground", {0, -3, 50}).Owner().SetLocalScale({100, 1, 100});
    receiver("Below", {0, -2, 23});  // Where the caster's shadow falls.
    // Level with Below but 20 to the left, clear of a shadow about one unit wide.
    receiver("Aside", {-20, -2, 23});
    receiver("Upstream", {0, 4, 17});  // Nearer the sun than the caster: lit.
    Box("Caster", {0, 0, 20});
    std::map<std::string, bool> shadowed;
    const Frame& frame = graphics->Collect();
    for (const std::uint32_t i : frame.views[0].surfaces) {
        shadowed[frame.surfaces[i].material->name] = frame.surfaces[i].shadowed;
    }
    EXPECT_TRUE(shadowed["Ground"]);
    EXPECT_TRUE(shadowed["Below"]);
    EXPECT_TRUE(shadowed["Caster"]) << "on itself";
    EXPECT_FALSE(shadowed["Aside"]);
    EXPECT_FALSE(shadowed["Upstream"]);

    // Shadows fade out by the shadow distance: what lies wholly beyond it reads nothing.
    auto& quality = world.Use<QualitySettings>();
    // The nearest point of Below is 22.5 ahead and 1.5 down, about 22.55 away, so it is just out
    // of reach. Caster begins at 19.5 and stays within.
    quality.shadowDistance = 22;
    if (quality.renderPipeline) quality.renderPipeline->shadowDistance = 22;
    const Frame& nearer = graphics->Collect();
    for (const std::uint32_t i : nearer.views[0].surfaces) {
        // The same names are written over, so the checks below read the new frame's flags.
        shadowed[nearer.surfaces[i].material->name] = nearer.surfaces[i].shadowed;
    }
    EXPECT_TRUE(shadowed["Ground"]) << "it reaches nearer";
    EXPECT_TRUE(shadowed["Caster"]);
    EXPECT_FALSE(shadowed["Below"]) << "22.6 away";
}

TEST_F(GraphicsTest, WhatHangsOnAWallIsNotDrawnFromBehindTheWallButStillCastsItsShadow) {
    // Each hangs with its back, z = 0 of its own, on its wall, and its front to -z, unless its
    // plane says otherwise.
    struct Piece {
        const char* name;
        Vec3 at;
        float yaw;
        // A plane in the piece's own space: the eye is in front when its own-space position dotted
        // with x, y and z, plus w, is above zero. For FacingTheEye the eye is at z = -10, which
        // gives 10. For WallBehindTheEye, at scale 2, it is at z = -5, which gives 5 - 6 = -1, so
        // that piece is left out.
        Vec4 plane = {0, 0, -1, 0};
        float scale = 1;
    };
    const Piece pieces[] = {
        {"FacingTheEye", {0, 0, 10}, 0},
        {"FacingAway", {0, 2, 10}, 180},
        {"TurnedToTheEye", {5, 0, 10}, 90},
        {"TurnedAway", {-5, 0, 10}, 90},
        // Its wall is 12 of its own units in front of it, 2 behind the eye.
        {"WallBehindTheEye", {0, -2, 10}, 0, {0, 0, -1, -6}, 2},
    };
    for (const Piece& piece : pieces) {
        MeshRenderer& renderer = Box(piece.name, piece.at);
        // A yaw of 90 turns the front from -z to -x. The piece at x = 5 then faces the eye, and
        // the one at x = -5 has its back to it.
        renderer.Owner().SetRotation(FromEuler({0, piece.yaw, 0}));
        renderer.Owner().SetLocalScale(Vec3(piece.scale));
        renderer.frontPlane = piece.plane;
    }
    Object& sun = Object::Create("Sun");
    sun.SetLocalRotation(LookRotation({0, -1, 1}));
    sun.Add<Light>().shadows = Light::Shadows::Hard;
    // What their shadows fall on.
    Box("Floor", {0, -5, 30}).Owner().SetLocalScale({40, 1, 60});

    const Frame& frame = graphics->Collect();
    EXPECT_THAT(Drawn(frame, frame.views[0]),
                UnorderedElementsAre("FacingTheEye", "TurnedToTheEye", "Floor"));
    ASSERT_TRUE(frame.views[0].shadow);
    // All five pieces and the floor: the plane decides only what the view draws.
    EXPECT_EQ(frame.views[0].shadow->casters.size(), std::size(pieces) + 1);
}

TEST_F(GraphicsTest, NoSkyIsDrawnWhileTheNearPlaneIsInsideAnEnclosure) {
    camera->backdrop = Backdrop{.sky = {0.9f, 0.8f, 0.7f, 1}};
    Object& room = Object::Create("Room");
    room.SetPosition({0, 0, 20});
    Enclosure& enclosure = room.Add<Enclosure>();
    // The box is in the room's own space. The room stands at z = 20, so in the world it reaches
    // from z = 0 to 40.
    enclosure.inside = {{-10, -5, -20}, {10, 5, 20}};  // Round the eye, the far wall 40 ahead.
    // Collects afresh on each call, so every check sees the scene as just changed.
    const auto clear = [&] { return graphics->Collect().views[0].clear; };
    using Clear = Frame::View::Clear;
    // The view is cleared to a plain colour in place of the sky, and that colour is the backdrop's
    // own.
    EXPECT_EQ(clear(), Clear::Color);
    EXPECT_EQ(graphics->LastFrame().views[0].clearColor, camera->backdrop->sky);

    // With the near plane through the wall behind the eye, the sky beyond may show.
    camera->Owner().SetPosition({0, 0, -0.5f});
    EXPECT_EQ(clear(), Clear::Sky);
    camera->Owner().SetPosition({0, 0, 5});
    EXPECT_EQ(clear(), Clear::Color);
    // An inactive room encloses nothing, though the camera still stands within its bounds.
    room.SetActive(false);
    EXPECT_EQ(clear(), Clear::Sky);
    room.SetActive(true);
    camera->clear = Camera::Clear::Depth;
    EXPECT_EQ(clear(), Clear::Depth) << "only a sky is left out";
}

TEST_F(GraphicsTest, AFarRendererDrawsItsCoarseMeshAndStillCastsWithItsOwn) {
    // A unit box stands 0.866 / distance of a 60-degree view's height tall; here its coarse
    // mesh shows below a tenth of it and its middle one below a fifth, which the LOD bias
    // multiplies first.
    auto coarse = std::make_shared<Mesh>(Primitives::Cube());
    auto middle = std::make_shared<Mesh>(Primitives::Cube());
    auto& quality = world.Use<QualitySettings>();
    enum Detail { Full, Middle, Coarse };
    // The shares of the view's height, times the bias: 0.289 at 3 is full; 0.173 at 5 is middle;
    // 0.072 at 12 is coarse, but 0.144 with a bias of 2 is middle again; 0.087 at 5 with a bias of
    // 0.5 is coarse. A maximum level of 1 gives the coarse mesh even at 3, skipping the middle
    // one.
    const struct {
        float distance;
        float bias;
        int maximumLevel;
        Detail detail;
    } cases[] = {
        {3, 1, 0, Full},      {5, 1, 0, Middle}, {12, 1, 0, Coarse}, {12, 2, 0, Middle},
        {5, 0.5f, 0, Coarse}, {3, 1, 1, Coarse}, {-12, 1, 0, Full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.distance << ", bias " << c.bias
                                        << ", finest level " << c.maximumLevel);
        MeshRenderer& box = Box("Box", {0, 0, c.distance});
        box.coarseMesh = coarse;
        box.coarseBelow = 0.1f;
        box.middleMesh = middle;
        box.middleBelow = 0.2f;
        quality.lodBias = c.bias;
        quality.maximumLODLevel = c.maximumLevel;
        const Frame& frame = graphics->Collect();
        const std::vector<std::uint32_t>& seen = frame.views[0].surfaces;
        if (c.distance < 0) {
            EXPECT_TRUE(seen.empty()) << "out of view, nothing is drawn";
        } else {
            ASSERT_EQ(seen.size(), 1u);
            const Frame::Surface& drawn = frame.surfaces[seen[0]];
            EXPECT_EQ(drawn.mesh, c.detail == Full ? mesh : c.detail == Middle ? middle : coarse);
            // The full mesh already casts the shadow, from a surface of its own, so a coarser copy
            // that cast too would put a second shape in the map.
            EXPECT_EQ(drawn.castsShadows, c.detail == Full) << "a coarser copy casts nothing";
        }
        EXPECT_EQ(frame.surfaces[0].mesh, mesh) << "the box itself stays, for the shadow";
        // The next case counts on its box being the only one: it expects one surface in view and
        // its own mesh at index 0.
        box.Owner().DestroyNow();
    }
}

TEST_F(GraphicsTest, QualityReachesTheFrame) {
    auto& quality = world.Use<QualitySettings>();
    quality.globalTextureMipmapLimit = 2;
    quality.pixelLightCount = 1;
    quality.antiAliasing = 8;
    // The pipeline must be there at the start, as it is written to without a check. Its 2 samples
    // win over the 8 of antiAliasing until it is taken away, when the count is 8 and the scale 1.
    quality.renderPipeline->renderScale = 0.6f;
    quality.renderPipeline->msaaSampleCount = 2;
    const Frame& frame = graphics->Collect();
    EXPECT_EQ(frame.mipmapLimit, 2);
    EXPECT_EQ(frame.pixelLightCount, 1);
    EXPECT_EQ(frame.samples, 2) << "the pipeline's count wins";
    EXPECT_FLOAT_EQ(frame.renderScale, 0.6f);
    quality.renderPipeline = nullptr;
    EXPECT_EQ(graphics->Collect().samples, 8);
    EXPECT_FLOAT_EQ(graphics->Collect().renderScale, 1);
}

TEST_F(GraphicsTest, CanvasesComeOverlaysFirstByOrderAndWorldOnesByMask) {
    struct Source : CanvasSource {
        DrawList list;
        // Given out of order on purpose, one in world space and one with no draw list. The last is
        // dropped, which leaves three.
        void CollectCanvases(std::vector<Frame::Canvas>& out) override {
            out.push_back({&list, 10, false, 5});
            out.push_back({&list, 0, true, 5});
            out.push_back({&list, 2, false, 5});
            out.push_back({nullptr, 1, false, 5});
        }
    } source;
    graphics->AddCanvasSource(source);
    const Frame& frame = graphics->Collect();
    ASSERT_EQ(frame.canvases.size(), 3u);
    EXPECT_EQ(frame.canvases[0].sortingOrder, 2);
    EXPECT_EQ(frame.canvases[1].sortingOrder, 10);
    // The world canvas comes last although its order, 0, is the lowest: order sorts the overlays
    // first, at 2 and 10. The view then refers to it by its index, 2.
    EXPECT_TRUE(frame.canvases[2].worldSpace);
    EXPECT_THAT(frame.views[0].worldCanvases, ElementsAre(2u));
    // Takes the canvases' layer, 5, out of the mask. The canvas leaves the view's list.
    camera->cullingMask = ~(1u << 5);
    EXPECT_TRUE(graphics->Collect().views[0].worldCanvases.empty());
    // The source is a local of this test while graphics belongs to the fixture's world, so it is
    // taken off before it goes out of scope.
    graphics->RemoveCanvasSource(source);
    EXPECT_TRUE(graphics->Collect().canvases.empty());
}

TEST_F(GraphicsTest, TheNullDeviceReadsBackTheClearColour) {
    camera->clear = Camera::Clear::Color;
    camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    // The step draws a frame, which ReadPixels then reads: 5 by 5 pixels from (10, 10), with (4,
    // 4) the last of the 25.
    world.Step(1.0f / 60);
    const Picture picture = graphics->ReadPixels({10, 10, 5, 5});
    ASSERT_EQ(picture.pixels.size(), 25u);
    EXPECT_EQ(picture.At(4, 4), camera->backgroundColor.ToBytes());
    camera->clear = Camera::Clear::Sky;
    world.Step(1.0f / 60);
    EXPECT_EQ(graphics->ReadPixels({0, 0, 1, 1}).At(0, 0), graphics->ambient.sky.ToBytes());
}

TEST_F(GraphicsTest, ARenderersOwnMaterialIsCopiedOnceFromTheShared) {
    MeshRenderer& a = Box("A", {0, 0, 10});
    MeshRenderer& b = Box("B", {0, 0, 10});
    // Both renderers now hold the same material, so a change made to the shared one would show on
    // b.
    b.sharedMaterials = a.sharedMaterials;
    const auto shared = a.SharedMaterial();
    Material* own = a.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a.GetMaterial(), own) << "copied only the first time";
    // Painted on a's copy, so b, which still uses the shared material, must stay white.
    own->baseColor = Colors::Black;
    EXPECT_EQ(b.SharedMaterial()->baseColor, Colors::White);
    // An index past the last material gives null.
    EXPECT_EQ(a.GetMaterial(3), nullptr);
}

TEST(MaterialTest, StandardNamesReachTheFieldsUnderBothSpellings) {
    Material material;
    const auto texture = std::make_shared<Texture>(Picture(2, 2));
    // Set by one spelling and read back by the other, or from the field itself, to show that both
    // names reach the same value.
    material.SetColor("_Color", {0.1f, 0.2f, 0.3f, 1});
    material.SetTexture("_MainTex", texture);
    material.SetFloat("_Smoothness", 0.9f);
    material.SetVector("_BaseMap_ST", {2, 2, 0.5f, 0});
    EXPECT_EQ(material.baseColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(material.GetColor("_BaseColor"), material.baseColor);
    EXPECT_EQ(material.GetTexture("_BaseMap"), texture);
    EXPECT_FLOAT_EQ(material.smoothness, 0.9f);
    EXPECT_EQ(material.baseMapTiling, Vec4(2, 2, 0.5f, 0));
    EXPECT_TRUE(material.HasProperty("_EmissionColor"));

    // A name with no field of its own counts as a property only once it has been set.
    EXPECT_FALSE(material.HasProperty("_Glow"));
    material.SetFloat("_Glow", 3);
    EXPECT_TRUE(material.HasProperty("_Glow"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Glow"), 3);
    // A colour that was never set reads as white.
    EXPECT_EQ(material.GetColor("_Unset"), Colors::White);

    material.EnableKeyword("_EMISSION");
    const auto copy = material.Clone();
    // A clone takes over keywords and set values but has an identity of its own.
    EXPECT_NE(copy->GetId(), material.GetId());
    EXPECT_TRUE(copy->IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(copy->GetFloat("_Glow"), 3);
}

}  // namespace
}  // namespace veil
