/*
 * Taps and drags on the two-part body of PaintStage and checks which canvas texels change, along
 * with the material, colliders, camera and splatter that go with painting. Points are given in the
 * body's rest shape: TapRest carries them through the hips and the camera to the screen, while
 * UvOnA and UvOnB carry the same points to the canvas, so both ends of a tap can be compared.
 * Tests on Painting begin with drawing open and a red brush; the later ones start the component
 * themselves to control what exists before it.
 */
#include "game/ads/RootManager.h"
#include "game/common/UIDrag.h"
#include "game/paint/PaintFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil::test {
namespace {

constexpr Color Red{1, 0, 0, 1};

/// Where a point of the rest shape lies on the canvas.
Vec2 UvOnA(Vec2 rest) {
    // Part A is 2.5 units wide and high, so one divisor serves both axes. The middle, (-1.75, 0),
    // gives t = (0.5, 0.5) and uv (0.225, 0.225), which is texel (115, 115).
    const Vec2 t = (rest - Vec2(-3, -1.25f)) / 2.5f;
    return TwoPartBody::UvA.min + TwoPartBody::UvA.Size() * t;
}
Vec2 UvOnB(Vec2 rest) {
    // Same size as A on the body but half as wide on the canvas: the middle, (1.75, 0), gives uv
    // (0.5825, 0.225), which is column 298.
    const Vec2 t = (rest - Vec2(0.5f, -1.25f)) / 2.5f;
    return TwoPartBody::UvB.min + TwoPartBody::UvB.Size() * t;
}

class Painting : public PaintStage {
protected:
    void SetUp() override {
        Start();
        paint->OpenDrawing();
        paint->SetBrush(Red);
    }
    /// Taps the body where a point of its rest shape is drawn now.
    void TapRest(Vec2 rest) {
        // Every vertex hangs fully on the hips with an identity bind pose, so the hips' transform
        // alone takes a rest point to where it is drawn.
        const Vec2 screen = ScreenOf(hips->ToWorld({rest.x, rest.y, 0}));
        Gesture({screen});
    }
    /// The painted texels in a run through a texel, along u (or v when `alongV`).
    int PaintedRun(glm::ivec2 from, bool alongV) const {
        int run = 0;
        // The window is wide enough for the spot yet stays off the other part. Around column 115
        // it covers 55 to 175, and around column 298 it covers 238 to 358, while A ends at column
        // 230 and B starts at 240.
        for (int k = -60; k <= 60; ++k) {
            const glm::ivec2 t = from + (alongV ? glm::ivec2(0, k) : glm::ivec2(k, 0));
            if (paint->BodyCanvas()->At(t.x, t.y) != Color32{255, 255, 255, 255}) ++run;
        }
        return run;
    }
};

TEST_F(Painting, LandsUnderTheFingerInAnyPoseAndNeverOnTheNextPart) {
    struct Pose {
        const char* name;
        Vec3 position;
        Vec3 scale;
        Vec3 hipsTurn;
    };
    const Pose poses[] = {
        {"standing", {}, Vec3(1), {}},
        {"half size, moved", {1, -2, 3}, Vec3(0.5f), {}},
        {"animated", {-1, 0.5f, 0}, Vec3(1), {10, 30, 15}},
    };
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        paint->ResetPaint();
        // ResetPaint also turns the brush white, so red has to be chosen again for each pose.
        paint->SetBrush(Red);
        player->SetPosition(pose.position);
        player->SetLocalScale(pose.scale);
        hips->SetLocalRotation(FromEuler(pose.hipsTurn));
        TapRest({-1.75f, 0.3f});
        EXPECT_EQ(TexelAtUv(UvOnA({-1.75f, 0.3f})), (Color32{255, 0, 0, 255}));
        EXPECT_TRUE(Blank(UvOnA({-1.75f, 0.9f})));  // beyond the brush, on the same part

        // At A's edge the brush reaches across the canvas's narrow gap, but not onto B.
        TapRest({-0.55f, 0});
        EXPECT_FALSE(Blank(UvOnA({-0.55f, 0})));
        // The tap falls on column 225 and these two points on columns 241 and 245: near on the
        // canvas, but more than a unit away in the rest shape.
        EXPECT_TRUE(Blank(UvOnB({0.52f, 0})));
        EXPECT_TRUE(Blank(UvOnB({0.6f, 0})));
    }
}

TEST_F(Painting, TheBrushIsRoundOnTheBodyWhereverTheLayoutSqueezesIt) {
    TapRest({-1.75f, 0});
    TapRest({1.75f, 0});
    const glm::ivec2 onA = PaintCanvas::TexelAt(UvOnA({-1.75f, 0}));
    const glm::ivec2 onB = PaintCanvas::TexelAt(UvOnB({1.75f, 0}));
    // A keeps even texels; B has half as many columns a unit, so its spot is half as wide.
    EXPECT_NEAR(PaintedRun(onA, false), PaintedRun(onA, true), 2);
    // Both parts have about 92 rows a unit, so the heights match. Across, A has about 92 columns a
    // unit and B about 46.
    EXPECT_NEAR(PaintedRun(onB, true), PaintedRun(onA, true), 2);
    // Doubling the width doubles its rounding error too, hence the wider tolerance.
    EXPECT_NEAR(PaintedRun(onB, false) * 2, PaintedRun(onB, true), 3);
}

TEST_F(Painting, AGestureThatStartsOffTheBodyTurnsTheCameraAndOneOnItNeverDoes) {
    const auto screenOf = [&](Vec2 rest) { return ScreenOf(hips->ToWorld({rest.x, rest.y, 0})); };
    // Above both parts, whose tops are at y 1.25, and level with the gap between them.
    const Vec2 off = screenOf({0, 3});
    const float yaw = rig->yaw;
    const Vec2 end = screenOf({-1.5f, 0});
    Gesture({off, off + Vec2(40, 0), screenOf({-1.75f, 0}), end});
    // The drag steps add up to end.x - off.x, as the first one is zero. The yaw follows the whole
    // path, including the stretch over the body, because the press decides what a gesture does.
    EXPECT_NEAR(rig->yaw, yaw + rig->orbitDragSpeed * (end.x - off.x), 1e-3f);
    EXPECT_TRUE(Blank(UvOnA({-1.75f, 0})));

    const float turned = rig->yaw;
    // The reverse case: pressed on the body, the drag leaves it and still must not move the yaw at
    // all.
    Gesture({screenOf({-1.75f, 0}), off, off + Vec2(60, 0)});
    EXPECT_EQ(rig->yaw, turned);
    EXPECT_FALSE(Blank(UvOnA({-1.75f, 0})));
}

TEST_F(Painting, SplattersInTheBrushColourAndTheEraserRestoresWhite) {
    TapRest({-1.75f, 0});
    ASSERT_EQ(Globs()->ParticleCount(), 1u);
    EXPECT_EQ(Globs()->Particles()[0].color, Red);

    // Time passes before the count is taken again. Globs may die meanwhile, so the eraser's check
    // is only that none were added.
    world.Run(0.1f);
    const std::size_t before = Globs()->ParticleCount();
    paint->ToggleErase();
    TapRest({-1.75f, 0});
    EXPECT_EQ(TexelAtUv(UvOnA({-1.75f, 0})), (Color32{255, 255, 255, 255}));
    EXPECT_LE(Globs()->ParticleCount(), before);
    paint->ToggleErase();
    EXPECT_EQ(paint->CurrentMode(), VeilskinPaint::Mode::Paint);
}

TEST_F(Painting, ShowsItsPaintOnTheBodysOwnMaterialAndUploadsOnceAFrame) {
    Material* own = skin->GetMaterial();
    EXPECT_EQ(own->baseMap, paint->BodyCanvas()->GetTexture());
    EXPECT_EQ(own->baseColor, Colors::White);
    // Read before the taps, so the difference counts just the uploads they cause.
    const std::uint32_t version = own->baseMap->Version();
    for (float x : {-2.5f, -2.0f, -1.5f}) TapRest({x, 0});
    world.Step(1.0f / 60);
    // The first step uploads all three taps together; the second has nothing new and must leave
    // the version alone.
    world.Step(1.0f / 60);
    EXPECT_EQ(own->baseMap->Version(), version + 1);

    paint->SetMetallic(0.7f);
    paint->SetRoughness(0.2f);
    EXPECT_FLOAT_EQ(own->metallic, 0.7f);
    // Smoothness is one minus roughness, so 0.2 gives 0.8, and the 0.5 after the reset means a
    // roughness of 0.5.
    EXPECT_FLOAT_EQ(own->smoothness, 0.8f);
    paint->SetBrushSize(1);
    paint->ToggleErase();
    paint->ResetPaint();
    // Read from the canvas itself, not the texture, so no frame is needed after the reset.
    EXPECT_TRUE(Blank(UvOnA({-2.0f, 0})));
    EXPECT_FLOAT_EQ(own->metallic, 0);
    EXPECT_FLOAT_EQ(own->smoothness, 0.5f);
    EXPECT_EQ(paint->Brush(), Colors::White);
    EXPECT_EQ(paint->BrushPx(), 48);  // the size and the tool stay
    EXPECT_EQ(paint->CurrentMode(), VeilskinPaint::Mode::Erase);
}

TEST_F(Painting, ThePosedCollidersStandOnlyWhilePaintingIsOpen) {
    EXPECT_NE(skin->Owner().Get<MeshCollider>(), nullptr);
    paint->CloseDrawing();
    // The collider's removal is checked after a run of the world, whereas reopening below must
    // bring it back at once.
    world.Run(0);
    EXPECT_EQ(skin->Owner().Get<MeshCollider>(), nullptr);
    EXPECT_FALSE(paint->Panel().Shown());
    // Closed, a touch on the body paints nothing.
    TapRest({-1.75f, 0});
    EXPECT_TRUE(Blank(UvOnA({-1.75f, 0})));
    paint->OpenDrawing();
    EXPECT_NE(skin->Owner().Get<MeshCollider>(), nullptr);
    EXPECT_TRUE(paint->Panel().Shown());
}

TEST_F(Painting, EveryPressOfTheGateAsksForAnInterstitial) {
    auto& root = Object::Create("RootManager").Add<RootManager>();
    root.isShowAds = true;
    root.isCapInter = true;
    root.loadingAdsUI = &Object::Create("Notice");
    // SetUp left drawing open, so the first press closes it and the second opens it.
    for (bool opens : {false, true}) {
        // Hidden again before each press, so a notice left from the previous one cannot satisfy
        // the check.
        root.loadingAdsUI->SetActive(false);
        paint->ToggleDrawing();
        EXPECT_EQ(paint->DrawingActive(), opens);
        EXPECT_TRUE(root.loadingAdsUI->ActiveSelf());
    }
}

/// The weapon, and a bot built from the same model with the same material, keep their looks.
struct Company : PaintStage {};

TEST_F(Company, TheGunAndFiguresSharingTheBodysMaterialStayUnpainted) {
    Object& gun = Object::Create("gun", hips);
    Object& barrel = Object::Create("Barrel", &gun);
    auto gunLook = std::make_shared<Material>("Gun", Color{0.1f, 0.6f, 0.5f, 1});
    barrel.Add<MeshRenderer>(std::make_shared<Mesh>(TwoPartBody::Make()), gunLook);
    Object& bot = Object::Create("Bot");
    auto& botSkin = bot.Add<SkinnedMeshRenderer>();
    botSkin.mesh = skin->mesh;
    botSkin.sharedMaterials = skin->sharedMaterials;
    // Kept from before the start, because the body's renderer then moves to a material of its own
    // and this one must stay with the bot.
    const std::shared_ptr<Material> shared = skin->SharedMaterial();
    // Started only now, so the gun and the bot are already there when the component gathers its
    // renderers.
    Start();
    EXPECT_EQ(paint->Body().RendererCount(), 1u);
    EXPECT_EQ(skin->SharedMaterial()->baseMap, paint->BodyCanvas()->GetTexture());
    EXPECT_EQ(botSkin.SharedMaterial(), shared);
    EXPECT_EQ(shared->baseMap, nullptr);
    EXPECT_EQ(barrel.Get<MeshRenderer>()->SharedMaterial(), gunLook);
    EXPECT_EQ(gunLook->baseMap, nullptr);
}

TEST(VeilskinPaintWithoutABody, WarnsAndStillAnswersWhite) {
    World world;
    PlayerRef::SetActive(nullptr);
    Log::Capture log;
    auto& paint = Object::Create("VeilskinPaint").Add<VeilskinPaint>();
    // Black at first, so the white expected at the end has to come from the call.
    Color avg = Colors::Black;
    EXPECT_FALSE(paint.TryGetAverageBodyColor(avg));
    paint.ResetPaint();  // before the canvas: nothing happens
    // The canvas appears in this run even without a character, which is why the average can be
    // answered afterwards.
    world.Run(0);
    EXPECT_EQ(log.Count("warning: [VeilskinPaint] Character 'Player' not found."), 1);
    EXPECT_EQ(log.Count("warning: [VeilskinPaint] No scene Paint gate button is assigned (field "
                        "'paintGateButton') and none named 'PaintGateButton' was found — painting "
                        "cannot be opened."),
              1);
    EXPECT_TRUE(paint.TryGetAverageBodyColor(avg));
    EXPECT_EQ(avg, Colors::White);
}

}  // namespace
}  // namespace veil::test
