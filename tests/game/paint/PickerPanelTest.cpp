#include "game/common/SceneUI.h"
#include "game/common/UIDrag.h"
#include "game/paint/PaintFixture.h"
#include "engine/scene/Find.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil::test {
namespace {

class Picker : public PaintStage {
protected:
    void SetUp() override { Start(); }

    /// By name, or by a name and a path below it such as "EyeBtn/Label".
    Object& Named(const std::string& name) const {
        const std::size_t slash = name.find('/');
        Object* found = FindInScene(name.substr(0, slash));
        if (found && slash != std::string::npos) found = found->Child(name.substr(slash + 1));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    /// A touch on a control at a share of its rectangle from its lower left.
    void Touch(const std::string& name, Vec2 share) {
        Object& control = Named(name);
        const Rect rect = control.Get<RectTransform>()->ScreenRect();
        PointerEvent e;
        e.position = rect.min + rect.Size() * share;
        control.Get<UIDrag>()->cb(e);
    }
    std::string TextOf(const std::string& name) const { return Named(name).Get<Text>()->text; }
    void ExpectBrush(const Color& c) const {
        EXPECT_NEAR(paint->Brush().r, c.r, 0.01f);
        EXPECT_NEAR(paint->Brush().g, c.g, 0.01f);
        EXPECT_NEAR(paint->Brush().b, c.b, 0.01f);
    }
};

TEST_F(Picker, BuildsThePanelScaledAndHiddenOverATouchAreaBelowIt) {
    Object& panel = Named("PickerPanel");
    EXPECT_EQ(panel.LocalScale(), Vec3(1.4f));
    EXPECT_FALSE(panel.ActiveSelf());
    Object& canvas = Named("VeilskinPaintCanvas");
    EXPECT_EQ(canvas.Parent(), &SceneUI::HUDRoot());
    EXPECT_EQ(canvas.Children().front()->name, "Scene");
    // Without art, the buttons fall back to tints and words.
    EXPECT_EQ(TextOf("EyeBtn/Label"), "PICK");
    EXPECT_EQ(TextOf("EraseBtn/Label"), "ERASE");
    EXPECT_TRUE(Named("CloseBtn/X").ActiveSelf());
    EXPECT_FALSE(Named("CursorIcon").ActiveSelf());
    EXPECT_FALSE(Named("EyedropLoupe").ActiveSelf());
    EXPECT_EQ(TextOf("ZoomTxt"), "ZOOM x5");
}

TEST_F(Picker, TheWheelValueAndChannelBarsSetTheBrushAndReadItBack) {
    paint->OpenDrawing();
    Touch("Wheel", {0.5f, 0.5f});  // the centre: no saturation
    ExpectBrush(Colors::White);
    Touch("Wheel", {0.0f, 0.5f});  // straight left at the rim: cyan
    EXPECT_NEAR(paint->BrushHsv().h, 0.5f, 0.01f);
    EXPECT_NEAR(paint->BrushHsv().s, 1.0f, 0.01f);
    ExpectBrush({0, 1, 1, 1});

    Touch("VSlider", {0.5f, 0.5f});
    EXPECT_NEAR(paint->BrushHsv().v, 0.5f, 0.01f);
    paint->SetBrush(Colors::Black);
    Touch("Wheel", {1.0f, 0.5f});  // a hue picked on black comes out bright
    ExpectBrush({1, 0, 0, 1});
    EXPECT_EQ(TextOf("HSV"), "H 0   S 1.00   V 1.00");
    EXPECT_EQ(TextOf("Hex"), "#FF0000");

    Touch("GBar", {0.5f, 0.5f});
    Touch("BBar", {1.0f, 0.5f});
    ExpectBrush({1, 0.5f, 1, 1});
    EXPECT_EQ(TextOf("GVal"), "0.50");
    EXPECT_EQ(TextOf("RVal"), "1.00");
    EXPECT_EQ(Named("Preview").Get<Image>()->color, paint->Brush());
    // The channel markers sit at the channels' values across their bars.
    EXPECT_FLOAT_EQ(Named("GBar/Mark").Get<RectTransform>()->anchorMin.x, 0.5f);
}

TEST_F(Picker, TheSizeSliderSpansTheBrushAndItsPreview) {
    struct Case {
        float share;
        int radius;
        float dot;
    };
    for (const Case& c : {Case{0, 5, 12}, Case{1, 48, 44}, Case{-3, 5, 12}}) {
        Touch("SizeTrack", {c.share, 0.5f});
        EXPECT_EQ(paint->BrushPx(), c.radius);
        EXPECT_FLOAT_EQ(Named("SizeDot").Get<RectTransform>()->sizeDelta.x, c.dot);
    }
    // The handle's centre travels from 19 to 301 along the 320 track, and the fill ends there.
    EXPECT_FLOAT_EQ(Named("SizeHandle").Get<RectTransform>()->anchoredPosition.x, 19);
    EXPECT_FLOAT_EQ(Named("SizeFill").Get<Image>()->FillAmount(), 19.0f / 320);
    // The radius itself is rounded, halves to the even neighbour.
    for (const auto& [share, radius] : {std::pair{0.5f, 26}, {17.0f / 43, 22}, {1.5f / 43, 6}}) {
        paint->SetBrushSize(share);
        EXPECT_EQ(paint->BrushPx(), radius) << share;
    }
    // A rebuilt slider shows the radius as it stands.
    paint->SetBrushSize(1);
    paint->AuthorUI();
    EXPECT_FLOAT_EQ(Named("SizeHandle").Get<RectTransform>()->anchoredPosition.x, 301);
    EXPECT_FLOAT_EQ(Named("SizeDot").Get<RectTransform>()->sizeDelta.x, 44);
}

TEST_F(Picker, MetallicAndRoughnessBoxesSetTheBodyAndShowTheirValues) {
    Touch("MetallicBox", {0.5f, 0.5f});
    Touch("RoughnessBox", {1.0f, 0.5f});
    EXPECT_FLOAT_EQ(paint->Metallic(), 0.5f);
    EXPECT_FLOAT_EQ(paint->Roughness(), 1.0f);
    EXPECT_EQ(TextOf("MetallicVal"), "0.50");
    EXPECT_FLOAT_EQ(Named("RoughnessFill").Get<Image>()->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(skin->GetMaterial()->smoothness, 0.0f);
}

TEST_F(Picker, ToolButtonsShowWhichToolIsOn) {
    paint->ToggleEyedrop();
    EXPECT_EQ(Named("EyeBtn").Get<Image>()->color, (Color{0.95f, 0.7f, 0.2f, 1}));
    paint->ToggleErase();
    EXPECT_EQ(Named("EyeBtn").Get<Image>()->color, (Color{0.25f, 0.27f, 0.32f, 1}));
    EXPECT_EQ(Named("EraseBtn").Get<Image>()->color, (Color{0.9f, 0.45f, 0.4f, 1}));
}

/// A panel authored in the scene keeps its own place, size and scale.
struct AuthoredPicker : PaintStage {};

TEST_F(AuthoredPicker, KeepsTheSceneLayoutAndTakesOverItsLook) {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas("VeilskinPaintCanvas", created);
    Object& panel = Object::Create("PickerPanel", &canvas);
    auto& rect = panel.Add<RectTransform>();
    rect.anchoredPosition = {5, 6};
    rect.sizeDelta = {300, 200};
    Object& wheel = Object::Create("Wheel", &panel);
    wheel.Add<RectTransform>().sizeDelta = {80, 80};
    Start();
    EXPECT_EQ(rect.anchoredPosition, Vec2(5, 6));
    EXPECT_EQ(rect.sizeDelta, Vec2(300, 200));
    EXPECT_EQ(panel.LocalScale(), Vec3(1));
    EXPECT_EQ(wheel.Get<RectTransform>()->sizeDelta, Vec2(80, 80));
    EXPECT_NE(wheel.Get<Image>()->sprite, nullptr);
    EXPECT_EQ(canvas.Children().front()->name, "Scene");
}

}  // namespace
}  // namespace veil::test
