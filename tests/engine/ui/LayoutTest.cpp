#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"

namespace veil {
namespace {

/// An overlay canvas that scales a 1920 x 1080 reference to the screen.
Canvas& MakeCanvas(float match) {
    Object& object = Object::Create("Canvas");
    Canvas& canvas = object.Add<Canvas>();
    auto& scaler = object.Add<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = match;
    return canvas;
}

RectTransform& MakeRect(Object& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                        Vec2 size) {
    auto& rect = Object::Create("Element", &parent).Add<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f);
}

struct ScreenCase {
    glm::ivec2 screen;
    float match;
    float scale;
};

class LayoutOnScreens : public testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutOnScreens, AnchorsPivotsAndTheScalerPlaceElements) {
    const ScreenCase& c = GetParam();
    World world({.screenSize = c.screen});
    Canvas& canvas = MakeCanvas(c.match);
    ASSERT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    const float s = c.scale;
    const Vec2 screen(c.screen);

    // Top right corner, pivot on its own top right, 20 in and 90 down.
    RectTransform& corner = MakeRect(canvas.Owner(), {1, 1}, {1, 1}, {1, 1}, {-20, -90}, {200, 34});
    ExpectRect(corner.ScreenRect(), {screen - Vec2(220, 124) * s, screen - Vec2(20, 90) * s});

    // Stretched 8 inside its parent, which sits at the centre.
    RectTransform& middle =
        MakeRect(canvas.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200});
    RectTransform& inner =
        MakeRect(middle.Owner(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
    const Vec2 centre = screen * 0.5f + Vec2(100, 0) * s;
    ExpectRect(inner.ScreenRect(), {centre - Vec2(192, 92) * s, centre + Vec2(192, 92) * s});
    EXPECT_EQ(inner.OffsetMin(), Vec2(8, 8));
    EXPECT_EQ(inner.OffsetMax(), Vec2(-8, -8));

    // The object's scale acts about the pivot.
    middle.Owner().SetLocalScale({2, 2, 1});
    ExpectRect(middle.ScreenRect(), {centre - Vec2(400, 200) * s, centre + Vec2(400, 200) * s});

    // A screen point comes back in the element's own space.
    const std::optional<Vec2> local = corner.ScreenToLocal(screen - Vec2(20, 90) * s);
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 0, 0.01f);
    EXPECT_NEAR(local->y, 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnScreens,
                         testing::Values(ScreenCase{{1280, 720}, 1, 720.0f / 1080},
                                         ScreenCase{{2400, 1080}, 1, 1},
                                         ScreenCase{{2400, 1080}, 0, 2400.0f / 1920},
                                         // Half and half blends on a log scale: the mean of
                                         // 1.25 and 1 is taken as a geometric one.
                                         ScreenCase{{2400, 1080}, 0.5f, 1.1180340f}));

TEST(Layout, SettingOffsetsKeepsTheOtherEdge) {
    World world;
    Canvas& canvas = MakeCanvas(1);
    RectTransform& rect =
        MakeRect(canvas.Owner(), {0, 0}, {0, 0}, {0.25f, 0.75f}, {10, 20}, {100, 40});
    const Vec2 max = rect.OffsetMax();
    rect.SetOffsetMin({0, 0});
    EXPECT_EQ(rect.OffsetMin(), Vec2(0, 0));
    EXPECT_EQ(rect.OffsetMax(), max);
}

TEST(Layout, AGridFillsRowsFromTheTopLeftAndCentresTheBlock) {
    World world({.screenSize = {1920, 1080}});
    Canvas& canvas = MakeCanvas(1);
    RectTransform& panel =
        MakeRect(canvas.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto& grid = panel.Owner().Add<GridLayoutGroup>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 20};
    grid.padding = {.left = 5, .top = 5};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&MakeRect(panel.Owner(), {}, {}, {0.5f, 0.5f}, {999, 999}, {1, 1}));
    }
    // A hidden child takes no cell.
    cells[1]->Owner().SetActive(false);

    // The panel's top left corner on the screen; the three columns, 320 wide, are centred in
    // the 395 left after the padding.
    const Vec2 topLeft(960 - 200, 540 + 150);
    const float left = topLeft.x + 5 + (395 - 320) * 0.5f;
    const float top = topLeft.y - 5;
    ExpectRect(cells[0]->ScreenRect(), {{left, top - 80}, {left + 100, top}});
    ExpectRect(cells[2]->ScreenRect(), {{left + 110, top - 80}, {left + 210, top}});
    ExpectRect(cells[4]->ScreenRect(), {{left, top - 180}, {left + 100, top - 100}});
}

}  // namespace
}  // namespace veil
