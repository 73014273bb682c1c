#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace veil {
namespace {

/// A text in a box on a canvas that scales a 1080-high reference to the screen.
struct OneText {
    World world;
    Canvas& canvas;
    RectTransform& rect;
    Text& text;

    explicit OneText(glm::ivec2 screen = {1920, 1080}, Vec2 box = {400, 100})
        : world({.screenSize = screen}),
          canvas(Object::Create("Canvas").Add<Canvas>()),
          rect(Object::Create("Text", &canvas.Owner()).Add<RectTransform>()),
          text(rect.Owner().Add<Text>()) {
        auto& scaler = canvas.Owner().Add<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1920, 1080};
        scaler.matchWidthOrHeight = 1;
        rect.sizeDelta = box;
        text.fontSize = 30;
        text.color = Colors::White;
    }

    /// The colour of each glyph drawn, in order.
    std::vector<Color32> GlyphColors() {
        std::vector<Color32> colors;
        const DrawList& list = canvas.Draw();
        for (std::size_t i = 0; i < list.vertices.size(); i += 6) {
            colors.push_back(list.vertices[i].color);
        }
        return colors;
    }
};

TEST(Text, ColourTagsColourTheirRunAndUnknownTagsShowAsTheyAre) {
    OneText scene;
    scene.text.text = "<color=#FF0000>ab</color>c<color=#00FF0080>d</color>";
    const Color32 red{255, 0, 0, 255}, white{255, 255, 255, 255}, green{0, 255, 0, 128};
    EXPECT_EQ(scene.GlyphColors(), (std::vector<Color32>{red, red, white, green}));

    // Not tags: each character is drawn.
    scene.text.text = "<i>x</color><color=red>";
    EXPECT_EQ(scene.GlyphColors().size(), 23u);
    // Without rich text the tags are plain characters too.
    scene.text.text = "<b>x</b>";
    scene.text.supportRichText = false;
    EXPECT_EQ(scene.GlyphColors().size(), 8u);
}

TEST(Text, ANewTextOfTheSameLengthRedrawsTheCanvas) {
    OneText scene;
    // Past the length that a string keeps inside itself, a same-sized text reuses its storage.
    scene.text.text = "Seekers search in 7 seconds";
    scene.canvas.Draw();
    const std::uint64_t version = scene.canvas.DrawVersion();
    scene.text.text = "Seekers search in 6 seconds";
    scene.canvas.Draw();
    EXPECT_EQ(scene.canvas.DrawVersion(), version + 1);
}

TEST(Text, GlyphsLandOnWholePixelsAtTheirScreenSize) {
    // 720 / 1080 pixels a unit: a size of 30 is rasterised at 20 pixels.
    OneText scene({1280, 720});
    scene.text.text = "Hxg";
    scene.text.alignment = TextAnchor::MiddleCenter;
    const DrawList& list = scene.canvas.Draw();
    ASSERT_FALSE(list.vertices.empty());
    float top = -1e9f, bottom = 1e9f;
    for (const DrawList::Vertex& v : list.vertices) {
        EXPECT_EQ(v.position.x, std::round(v.position.x));
        EXPECT_EQ(v.position.y, std::round(v.position.y));
        top = std::max(top, v.position.y), bottom = std::min(bottom, v.position.y);
    }
    // From the H's top to the g's tail is about the font size in pixels.
    EXPECT_NEAR(top - bottom, 20, 4);
    // Centred on the screen's middle, where the box is.
    const Rect bounds = scene.text.LaidOutBounds();
    EXPECT_NEAR(bounds.Center().x, 0, 1);
    EXPECT_NEAR(bounds.Center().y, 0, 1.5f);
}

TEST(Text, WrapsOverflowsAndTruncatesByItsSettings) {
    OneText scene({1920, 1080}, {200, 40});
    scene.text.text = "one two three four five six";
    scene.canvas.Draw();
    const Rect one = scene.text.LaidOutBounds();
    EXPECT_LE(one.Width(), 200);
    // Wrapped into a box one line high, the rest is dropped.
    EXPECT_LT(one.Height(), 40);

    scene.text.verticalOverflow = Text::VerticalOverflow::Overflow;
    scene.canvas.Draw();
    const Rect all = scene.text.LaidOutBounds();
    EXPECT_GT(all.Height(), 60);
    EXPECT_LE(all.Width(), 200);
    EXPECT_NEAR(all.max.y, 20, 1);  // Hung from the top.

    scene.text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    scene.canvas.Draw();
    EXPECT_GT(scene.text.LaidOutBounds().Width(), 300);
    EXPECT_LT(scene.text.LaidOutBounds().Height(), 40);

    // A word longer than the box breaks inside itself.
    scene.text.horizontalOverflow = Text::HorizontalOverflow::Wrap;
    scene.text.text = "abcdefghijklmnopqrstuvwxyz";
    scene.canvas.Draw();
    EXPECT_LE(scene.text.LaidOutBounds().Width(), 200);
    EXPECT_GT(scene.text.LaidOutBounds().Height(), 40);
}

TEST(Text, BestFitTakesTheLargestSizeThatFits) {
    OneText scene({1920, 1080}, {300, 60});
    scene.text.text = "A long label that must shrink";
    scene.text.resizeTextForBestFit = true;
    scene.text.resizeTextMinSize = 8;
    scene.text.resizeTextMaxSize = 80;
    scene.canvas.Draw();
    const int size = scene.text.LaidOutFontSize();
    EXPECT_GT(size, 8);
    EXPECT_LT(size, 80);
    EXPECT_LE(scene.text.LaidOutBounds().Width(), 300);
    EXPECT_LE(scene.text.LaidOutBounds().Height(), 60.5f);

    // One size up would not have fitted.
    scene.text.resizeTextForBestFit = false;
    scene.text.fontSize = size + 1;
    scene.text.verticalOverflow = Text::VerticalOverflow::Overflow;
    scene.canvas.Draw();
    const Rect larger = scene.text.LaidOutBounds();
    EXPECT_TRUE(larger.Width() > 300 || larger.Height() > 60.5f);
}

TEST(Text, TheFontAtlasGrowsWithoutLosingGlyphs) {
    OneText scene;
    scene.text.text = "Ag";
    scene.text.fontSize = 200;
    scene.canvas.Draw();
    Font& font = *Font::Builtin();
    const Font::Glyph before = font.GetGlyph(U'A', 133, false);
    // Many large glyphs fill the first atlas.
    for (char32_t c = U'a'; c <= U'z'; ++c) font.GetGlyph(c, 400, true);
    const Font::Glyph after = font.GetGlyph(U'A', 133, false);
    EXPECT_EQ(before.atlasRect, after.atlasRect);
    EXPECT_GE(font.Atlas()->Width(), 1024);
}

}  // namespace
}  // namespace veil
