// The seeker's gun controls built in code: the fire button, the full-screen aim drag area and the
// crosshair. Each reuses an object of the same name that the scene already holds.
#include "game/common/SceneUI.h"
#include "game/common/UIDrag.h"
#include "game/common/UiBuild.h"
#include "game/player/Mode1FirstPersonGun.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil {

namespace {

// Of the canvases made here, fire sits above aim, so the full-screen drag zone does not cover the
// fire button.
constexpr int FireCanvasOrder = 8;
constexpr int AimCanvasOrder = 4;
const Color FirePlate{0.85f, 0.25f, 0.2f, 0.95f};
const Color BarColour{1, 1, 1, 0.85f};
const Color Outline{0, 0, 0, 0.65f};

/// A canvas under the in-match root; its settings only when this makes it.
Object& MatchCanvas(const char* name, int order) {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas(name, created);
    if (created) UiBuild::MakeOverlayCanvas(canvas, order, {1080, 1920}, 1);
    UiBuild::AcceptPointers(canvas);
    // The crosshair is placed in the canvas's own space.
    canvas.GetOrAdd<RectTransform>();
    return canvas;
}

}  // namespace

// Builds the aim zone, the button and the crosshair in one call. The pictures and colours are set
// again on each call, while the button's place and the label's style are set only on objects made
// here, which leaves a scene's own layout alone.
void Mode1FirstPersonGun::BuildFireButton() {
    Object& canvas = MatchCanvas("FireButtonCanvas", FireCanvasOrder);
    BuildAimZone();

    bool created = false;
    Object& button = SceneUI::GetOrCreate("FireBtn", &canvas, created);
    Image& plate = button.GetOrAdd<Image>();
    if (fireBgSprite) {
        plate.sprite = fireBgSprite;
        plate.color = Colors::White;
        plate.preserveAspect = true;
        // With a background sprite the button hangs at the middle of the right edge, otherwise in
        // the lower right corner.
        if (created) UiBuild::Place(button, {1, 0.5f}, {-110, 20}, {180, 180});
    } else {
        plate.sprite = nullptr;
        plate.color = FirePlate;
        if (created) UiBuild::Place(button, {1, 0}, {-60, 70}, {190, 190});
    }
    UiBuild::AddButton(button).targetGraphic = &plate;

    if (gunIcon) {
        bool iconCreated = false;
        Object& icon = SceneUI::GetOrCreate("GunIcon", &button, iconCreated);
        Image& picture = icon.GetOrAdd<Image>();
        picture.sprite = gunIcon;
        picture.color = Colors::White;
        // Neither the icon nor the label takes pointers, so a press on them still reaches the
        // button's plate.
        picture.raycastTarget = false;
        picture.preserveAspect = true;
        UiBuild::Place(icon, {0.5f, 0.5f}, {0, 0}, {120, 100});
    }
    bool labelCreated = false;
    Object& label = SceneUI::GetOrCreate("L", &button, labelCreated);
    Text& text = label.GetOrAdd<Text>();
    text.font = font;
    text.raycastTarget = false;
    if (labelCreated) {
        text.text = "FIRE";
        text.fontSize = 46;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = Colors::White;
        text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
        text.verticalOverflow = Text::VerticalOverflow::Overflow;
        UiBuild::Stretch(label);
    }
    // The word stands in for a missing icon, so only one of the two is shown.
    label.SetActive(!gunIcon);

    fireBtn = &button;
    // These two are looked up and not created, so either may be null, and the image below is then
    // null as well.
    jumpBtn = canvas.Child("Jump");
    namBtn = canvas.Child("btnnam");
    _namBtnImg = namBtn ? namBtn->Get<Image>() : nullptr;
    // Remembers the button's present picture as the off state, but only while none is set, so a
    // later call cannot replace it with whatever picture is showing then.
    if (!namOffSprite && _namBtnImg) namOffSprite = _namBtnImg->sprite;
    BuildCrosshair(canvas);
}

void Mode1FirstPersonGun::BuildAimZone() {
    Object& canvas = MatchCanvas("Mode1AimCanvas", AimCanvasOrder);
    bool created = false;
    Object& zone = SceneUI::GetOrCreate("AimZone", &canvas, created);
    Image& area = zone.GetOrAdd<Image>();
    // The zone draws nothing, yet its image must stay a raycast target, because that is what
    // catches the drags for OnAimDrag.
    area.color = Colors::Clear;
    area.raycastTarget = true;
    UiBuild::Stretch(zone);
    zone.GetOrAdd<UIDrag>().cb = Guard(this, [this](const PointerEvent& data) { OnAimDrag(data); });
    aimZone = &zone;
}

void Mode1FirstPersonGun::BuildCrosshair(Object& canvas) {
    bool created = false;
    Object& mark = SceneUI::GetOrCreate("Crosshair", &canvas, created);
    UiBuild::Place(mark, {0.5f, 0.5f}, {0, 0}, {64, 64});
    // Each arm is 18 long and centred 18 from the middle, so it spans 9 to 27. That leaves a gap
    // around the dot, which reaches 3, and fits in the mark's half size of 32.
    CrosshairBar(mark, "Up", {0, 18}, {4, 18}, BarColour);
    CrosshairBar(mark, "Down", {0, -18}, {4, 18}, BarColour);
    CrosshairBar(mark, "Left", {-18, 0}, {18, 4}, BarColour);
    CrosshairBar(mark, "Right", {18, 0}, {18, 4}, BarColour);
    CrosshairBar(mark, "Dot", {0, 0}, {6, 6}, BarColour);
    crosshair = &mark;
    // Anything cached for an earlier mark no longer applies once crosshair points to this one.
    _crosshairRT = nullptr;
    _crosshairParentRT = nullptr;
}

// A dark outline with the coloured bar inside it, so that the mark reads on light and dark.
Object& Mode1FirstPersonGun::CrosshairBar(Object& parent, const char* name, Vec2 position,
                                          Vec2 size, const Color& colour) {
    bool created = false;
    Object& bar = SceneUI::GetOrCreate(name, &parent, created);
    Image& outline = bar.GetOrAdd<Image>();
    outline.color = Outline;
    outline.raycastTarget = false;
    // The outline is 3 larger in each direction and the fill is inset by 1.5 on every side, so the
    // coloured part keeps the requested size: a 4 by 18 bar gets a 7 by 21 outline.
    UiBuild::Place(bar, {0.5f, 0.5f}, position, size + Vec2(3));
    Object& fill = SceneUI::GetOrCreate("F", &bar, created);
    Image& inner = fill.GetOrAdd<Image>();
    inner.color = colour;
    inner.raycastTarget = false;
    UiBuild::Stretch(fill, 1.5f);
    return bar;
}

}  // namespace veil
