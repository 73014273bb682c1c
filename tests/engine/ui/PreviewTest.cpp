// Draws a sample screen with the baked sprites. With VEILSKIN_UI_PREVIEW set to a file name the
// picture is written there, so that a person can look at it.
#include <cstdlib>

#include <gtest/gtest.h>

#include "Raster.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace veil {
namespace {

/// Beside the test program, or beside the build that a sanitised build takes them from.
std::filesystem::path BakedAssets() {
    // The link names the running program, so the search doesn't depend on the working directory.
    // It exists on Linux; elsewhere read_symlink throws.
    const std::filesystem::path here =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // The nearer folder wins. For a program in /build/tests the order is /build/tests/assets, then
    // /build/assets; a folder without Sprites in it doesn't count.
    for (const std::filesystem::path& folder : {here / "assets", here.parent_path() / "assets"}) {
        if (std::filesystem::exists(folder / "Sprites")) return folder;
    }
    // Nothing found still gives a path. The test then misses Panel.png under it and skips itself.
    return here / "assets";
}

// Both anchors are the same point, so `size` is the whole size of the rectangle and `position` its
// offset from that point of the parent. Negative y goes down.
RectTransform& Place(Object& object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = object.GetOrAdd<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// `name` is the object's, `sprite` the file's under Sprites. The image type is chosen here from
// the sprite, so a caller that wants another type must set it after this call.
Image& AddImage(Object& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                Vec2 position, Vec2 size) {
    Object& object = Object::Create(name, &parent);
    Place(object, anchor, position, size);
    auto& image = object.Add<Image>();
    image.sprite = LoadResource<Sprite>("Sprites/" + sprite);
    // A sprite that fails to load is null and leaves the type at its default; the check must come
    // before the border is read.
    if (image.sprite && image.sprite->border != Vec4(0)) image.type = Image::Type::Sliced;
    return image;
}

Text& AddText(Object& parent, const std::string& content, int size, TextAnchor alignment,
              Vec2 anchor, Vec2 position, Vec2 box, Color color = Colors::White) {
    Object& object = Object::Create("Text", &parent);
    Place(object, anchor, position, box);
    auto& text = object.Add<Text>();
    text.text = content;
    text.fontSize = size;
    text.alignment = alignment;
    text.color = color;
    // Labels lie on top of buttons, so they must not be targets for the pointer themselves.
    text.raycastTarget = false;
    return text;
}

TEST(Preview, ASampleScreenDrawsItsSpritesTextAndFills) {
    if (!std::filesystem::exists(BakedAssets() / "Sprites" / "Panel.png")) {
        GTEST_SKIP() << "the sprites are not baked";
    }
    // LoadResource takes no folder and relies on this world's, so the world must exist before the
    // first sprite is loaded.
    World world({.assetFolder = BakedAssets(), .screenSize = {1280, 720}});
    Object& root = Object::Create("Canvas");
    Canvas& canvas = root.Add<Canvas>();
    auto& scaler = root.Add<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    // 1 scales by height alone: 720 / 1080 gives 2/3 of a pixel a unit. All positions and sizes
    // below are in units, so the panel's 1240 by 860 come out at about 827 by 573 pixels.
    scaler.matchWidthOrHeight = 1;

    Object& backdrop = Object::Create("Backdrop", &root);
    backdrop.Add<RectTransform>().Stretch();
    backdrop.Add<Image>().color = {0.16f, 0.22f, 0.36f, 1};

    const Vec2 centre(0.5f, 0.5f);
    Image& panel = AddImage(root, "Panel", "Panel", centre, {-120, 0}, {1240, 860});
    Object& p = panel.Owner();
    AddText(p, "Veilskin", 84, TextAnchor::MiddleCenter, {0.5f, 1}, {0, -90}, {900, 110},
            {0.25f, 0.2f, 0.3f, 1})
        .fontStyle = FontStyle::Bold;
    AddText(p, "Small text at 22, and <color=#E0403A>a red word</color> in a sentence.", 22,
            TextAnchor::UpperLeft, {0, 1}, {330, -190}, {560, 40}, {0.2f, 0.2f, 0.25f, 1});
    AddText(p, "Medium text at 34 wraps inside its box when the line gets too long.", 34,
            TextAnchor::UpperLeft, {0, 1}, {330, -250}, {560, 100}, {0.2f, 0.2f, 0.25f, 1});
    AddText(p, "<color=#3FC522>3</color>/8 Player", 48, TextAnchor::MiddleCenter, {0, 1},
            {330, -390}, {560, 60}, {0.2f, 0.2f, 0.25f, 1});

    const std::array<std::pair<const char*, const char*>, 3> buttons = {
        {{"ButtonGreen", "Play"}, {"ButtonBlue", "Settings"}, {"ButtonRed", "Give up"}}};
    // The centres step down by 140 units: -220, -360, -500. With a height of 110 that leaves a gap
    // of 30 between buttons.
    for (int i = 0; i < 3; ++i) {
        Image& image = AddImage(p, buttons[i].second, buttons[i].first, {1, 1},
                                {-230, -220.0f - 140 * i}, {330, 110});
        image.Owner().Add<Button>();
        // The label is the button's child, so it moves with it, and sits 6 units above its centre.
        AddText(image.Owner(), buttons[i].second, 40, TextAnchor::MiddleCenter, centre, {0, 6},
                {300, 90})
            .fontStyle = FontStyle::Bold;
        // The last one shows its pressed look.
        if (i == 2) image.SetTint({0.78f, 0.78f, 0.78f, 1});
    }

    Image& track = AddImage(p, "RingTrack", "RingTrack", {0, 0}, {180, 200}, {170, 170});
    track.preserveAspect = true;
    Image& fill = AddImage(track.Owner(), "RingFill", "RingFill", centre, {}, {170, 170});
    // Set after AddImage, since that may have made the image sliced; the amount has an effect only
    // on a filled image.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillOrigin = Image::FillOrigin::Top;
    // 0.65 of a full turn from the top is 234 degrees.
    fill.SetFillAmount(0.65f);
    AddText(track.Owner(), "42", 52, TextAnchor::MiddleCenter, centre, {}, {170, 170},
            {0.27f, 0.78f, 0.22f, 1})
        .fontStyle = FontStyle::Bold;

    Image& bar = AddImage(p, "BarTrack", "BarTrack", {0, 0}, {640, 120}, {640, 34});
    Image& barFill = AddImage(bar.Owner(), "BarFill", "BarFill", centre, {}, {640, 34});
    // Replaces the fixed placement that AddImage gave, so the fill takes its rectangle from the
    // track and follows its size.
    barFill.Owner().Get<RectTransform>()->Stretch();
    barFill.type = Image::Type::Filled;
    barFill.fillMethod = Image::FillMethod::Horizontal;
    // 0.4 of the track's 640 units shows 256.
    barFill.SetFillAmount(0.4f);

    // A gradient seen through a round mask.
    Image& window = AddImage(root, "Loupe", "LoupeCircle", {1, 0}, {-150, 150}, {220, 220});
    // This name has no Sprites/ in front, unlike those AddImage builds, so the sprite set there is
    // replaced. The image type isn't chosen again.
    window.sprite = LoadResource<Sprite>("LoupeCircle");
    // The circle isn't drawn itself and only cuts out its children, so it must be the parent of
    // the gradient's object.
    window.Owner().Add<Mask>().showMaskGraphic = false;
    Object& view = Object::Create("Mag", &window.Owner());
    view.Add<RectTransform>().Stretch();
    Picture gradient(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Dividing by 31, the last index, makes both ends exact: column 0 has no red and
            // column 31 full red, and blue does the same over the rows.
            gradient.At(x, y) = Color{x / 31.0f, 0.5f, y / 31.0f, 1}.ToBytes();
        }
    }
    // The pixels are moved into the texture, so `gradient` must not be read after this.
    view.Add<RawImage>().texture = std::make_shared<Texture>(std::move(gradient));

    Joystick& stick =
        Joystick::Build(root, LoadResource<Sprite>("Sprites/JoystickBase"),
                        LoadResource<Sprite>("Sprites/JoystickKnob"), {1700, 560}, 300);
    // One frame runs the components before the picture is taken. The knob is moved after it, so
    // that nothing in the step can put it back.
    world.Step(1.0f / 60);
    stick.handle->anchoredPosition = {60, 40};

    // The draw list's positions are screen pixels, so the picture must have the world's screen
    // size.
    Picture picture(1280, 720, {0, 0, 0, 255});
    test::Rasterise(canvas.Draw(), picture);
    if (const char* file = std::getenv("VEILSKIN_UI_PREVIEW")) {
        ASSERT_TRUE(WritePng(picture, file));
    }

    // The title's letters are dark on the cream panel; the ring's fill covers its upper right.
    const Rect title = panel.Owner().Get<RectTransform>()->ScreenRect();
    EXPECT_GT(test::Coverage(
                  picture,
                  {{title.min.x + 300, title.max.y - 100}, {title.max.x - 300, title.max.y - 40}},
                  {0.25f, 0.2f, 0.3f, 1}, 0.15f),
              0.05f);
}

}  // namespace
}  // namespace veil
