/*
 * Checks the geometry an image gives its canvas, either as vertex positions or as pixels after
 * rasterising. OneImage sets up a world, a canvas and one stretched image; a test then changes the
 * fields and draws again. Sliced and simple images are judged by their distinct edge coordinates,
 * filled ones by which quarters of the screen turn white. The last test follows the version number
 * of the draw list to see when it is rebuilt.
 */
#include <gtest/gtest.h>

#include "Raster.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace veil {
namespace {

/// An image on a canvas of one unit a pixel, over the whole 100 x 100 screen.
struct OneImage {
    // Must stay the first member. Members are built in this order and destroyed in reverse, so the
    // world is there before the objects and goes after the references to them.
    World world{{.screenSize = {100, 100}}};
    Canvas& canvas = Object::Create("Canvas").Add<Canvas>();
    Object& object = Object::Create("Image", &canvas.Owner());
    RectTransform& rect = object.Add<RectTransform>();
    Image& image = object.Add<Image>();

    OneImage() { rect.Stretch(); }

    std::vector<Vec2> Positions() {
        std::vector<Vec2> points;
        for (const DrawList::Vertex& v : canvas.Draw().vertices) points.emplace_back(v.position);
        return points;
    }
    Picture Draw() {
        // Opaque black behind the image, so any white found later was drawn by the image.
        Picture picture(100, 100, {0, 0, 0, 255});
        test::Rasterise(canvas.Draw(), picture);
        return picture;
    }
};

void ExpectValues(const std::set<float>& actual, const std::vector<float>& expected) {
    // Asserted before the loop, which steps through the actual values without an end check. The
    // set is sorted, so the expected values must be listed in rising order.
    ASSERT_EQ(actual.size(), expected.size());
    auto value = actual.begin();
    for (const float wanted : expected) EXPECT_NEAR(*value++, wanted, 1e-5f);
}

std::shared_ptr<Sprite> Blank(int width, int height, float pixelsPerUnit = 100, Vec4 border = {}) {
    return Sprite::Create(std::make_shared<Texture>(Picture(width, height)), std::nullopt,
                          {0.5f, 0.5f}, pixelsPerUnit, border);
}

TEST(SlicedImage, KeepsItsBorderInCanvasUnitsAndStretchesTheMiddle) {
    OneImage scene;
    // 60 texels at two texels a unit, with a border of 20 texels (10 units) all round.
    scene.image.sprite = Blank(60, 60, 200, Vec4(20));
    scene.image.type = Image::Type::Sliced;
    // With both anchors on one point sizeDelta is the size itself: 80 wide about the centre at 50
    // spans 10 to 90.
    scene.rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    scene.rect.sizeDelta = {80, 40};

    const DrawList& list = scene.canvas.Draw();
    // Nine patches of two triangles, with no vertices shared: 54 in all.
    ASSERT_EQ(list.vertices.size(), 9u * 6);
    std::set<float> xs, us;
    for (const DrawList::Vertex& v : list.vertices) xs.insert(v.position.x), us.insert(v.uv.x);
    ExpectValues(xs, {10, 20, 80, 90});
    // The border takes 20 of 60 texels on either side, so the inner edges fall at one and two
    // thirds.
    ExpectValues(us, {0, 1.0f / 3, 2.0f / 3, 1});

    // Narrower than its two borders, it squeezes them alike and drops the empty middle column.
    scene.rect.sizeDelta = {10, 40};
    xs.clear();
    for (const Vec2& p : scene.Positions()) xs.insert(p.x);
    // The borders want 10 units each but have 10 together, so each gets 5 and they meet at 50.
    ExpectValues(xs, {45, 50, 55});

    scene.image.fillCenter = false;
    scene.rect.sizeDelta = {80, 40};
    EXPECT_EQ(scene.Positions().size(), 8u * 6);
}

TEST(SimpleImage, KeepsTheSpriteAspectTowardItsPivot) {
    OneImage scene;
    scene.image.sprite = Blank(200, 100);
    scene.image.preserveAspect = true;
    scene.rect.pivot = {0.5f, 0};
    std::set<float> ys;
    for (const Vec2& p : scene.Positions()) ys.insert(p.y);
    // The 2:1 sprite fills the width of 100 and is 50 high. The pivot at the bottom leaves the
    // free space above; a centred one would give 25 to 75.
    ExpectValues(ys, {0, 50});
}

struct FillCase {
    Image::FillMethod method;
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
    /// Whether the lower left, lower right, upper left and upper right quarters are covered.
    std::array<bool, 4> quarters;
};

class FilledImage : public testing::TestWithParam<FillCase> {};

TEST_P(FilledImage, CoversTheRightPart) {
    const FillCase& c = GetParam();
    OneImage scene;
    scene.image.type = Image::Type::Filled;
    scene.image.fillMethod = c.method;
    scene.image.fillOrigin = c.origin;
    scene.image.fillClockwise = c.clockwise;
    scene.image.SetFillAmount(c.amount);
    const Picture picture = scene.Draw();
    // The quarters stop 2 pixels short of the screen edges and centre lines, so a soft or rounded
    // edge there cannot spoil the exact 1 or 0 expected below.
    const std::array<Rect, 4> quarters = {Rect{{2, 2}, {48, 48}}, Rect{{52, 2}, {98, 48}},
                                          Rect{{2, 52}, {48, 98}}, Rect{{52, 52}, {98, 98}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(test::Coverage(picture, quarters[i], Colors::White, 0.01f),
                  c.quarters[i] ? 1.0f : 0.0f)
            << "quarter " << i;
    }
}

using M = Image::FillMethod;
using O = Image::FillOrigin;
// Quarters are listed lower left, lower right, upper left, upper right. Clockwise from the bottom,
// 0.75 passes the left, the top and ends at the right, so the lower right alone stays empty.
// Counter-clockwise from the left, 0.25 covers the lower left.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImage,
    testing::Values(FillCase{M::Radial360, O::Top, true, 0.25f, {false, false, false, true}},
                    FillCase{M::Radial360, O::Top, true, 0.5f, {false, true, false, true}},
                    FillCase{M::Radial360, O::Top, false, 0.25f, {false, false, true, false}},
                    FillCase{M::Radial360, O::Left, false, 0.25f, {true, false, false, false}},
                    FillCase{M::Radial360, O::Bottom, true, 0.75f, {true, false, true, true}},
                    FillCase{M::Radial360, O::Right, true, 1, {true, true, true, true}},
                    FillCase{M::Radial360, O::Top, true, 0, {false, false, false, false}},
                    FillCase{M::Horizontal, O::Left, true, 0.5f, {true, false, true, false}},
                    FillCase{M::Horizontal, O::Right, true, 0.5f, {false, true, false, true}},
                    FillCase{M::Vertical, O::Top, true, 0.5f, {false, false, true, true}}));

TEST(FilledImage, KeepsItsAmountWithinZeroToOne) {
    OneImage scene;
    scene.image.SetFillAmount(1.7f);
    EXPECT_EQ(scene.image.FillAmount(), 1);
    scene.image.SetFillAmount(-2);
    EXPECT_EQ(scene.image.FillAmount(), 0);
}

TEST(Canvas, RebuildsItsListOnlyWhenSomethingChanged) {
    OneImage scene;
    scene.canvas.Draw();
    const std::uint64_t version = scene.canvas.DrawVersion();
    scene.canvas.Draw();
    EXPECT_EQ(scene.canvas.DrawVersion(), version);

    scene.image.color = {1, 0, 0, 1};
    scene.canvas.Draw();
    EXPECT_EQ(scene.canvas.DrawVersion(), version + 1);
    // A plain field of the world is written and the canvas is not told, so Draw has to notice the
    // new size itself.
    scene.world.screenSize = {200, 100};
    scene.canvas.Draw();
    EXPECT_EQ(scene.canvas.DrawVersion(), version + 2);
    scene.object.SetActive(false);
    EXPECT_TRUE(scene.canvas.Draw().vertices.empty());
}

}  // namespace
}  // namespace veil
