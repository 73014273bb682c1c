// The climber's two hold buttons, built once at start and then only shown or hidden.
#include "game/common/GeneratedSprites.h"
#include "game/common/SceneUI.h"
#include "game/common/UiBuild.h"
#include "game/player/ClimbHold.h"
#include "game/player/WallClimber.h"

namespace veil {

namespace {

constexpr int CanvasOrder = 7;
const Color Plate{0.2f, 0.22f, 0.28f, 0.9f};

}  // namespace

// Both buttons are children of this canvas, so showing or hiding it in ShowButtons covers the
// pair.
void WallClimber::BuildButtons() {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas("ClimbButtonsCanvas", created);
    // Only a canvas made here gets its layout, so one already in the scene keeps its own settings.
    if (created) UiBuild::MakeOverlayCanvas(canvas, CanvasOrder, {1080, 1920}, 1);
    UiBuild::AcceptPointers(canvas);
    climbCanvas = &canvas;
    BuildButton("ClimbUp", {-70, 340}, 1, climbUpIcon);
    BuildButton("ClimbDown", {-70, 160}, -1, climbDownIcon);
}

void WallClimber::BuildButton(const char* name, const Vec2& position, int direction,
                              const std::shared_ptr<const Sprite>& icon) {
    bool created = false;
    Object& button = SceneUI::GetOrCreate(name, climbCanvas, created);
    Image& plate = button.GetOrAdd<Image>();
    // With an icon the plate turns fully transparent and the icon alone is seen; without one a
    // tinted disc backs a triangle.
    if (icon) {
        plate.sprite = nullptr;
        plate.color = Colors::Clear;
    } else {
        plate.sprite = GeneratedSprites::Disc();
        plate.color = Plate;
    }
    if (created) UiBuild::Place(button, {1, 0}, {1, 0.5f}, position, {150, 150});

    bool arrowCreated = false;
    Object& arrow = SceneUI::GetOrCreate("Arrow", &button, arrowCreated);
    Image& glyph = arrow.GetOrAdd<Image>();
    glyph.color = Colors::White;
    // The arrow lies over the plate, so it lets pointers through to the button that carries the
    // ClimbHold.
    glyph.raycastTarget = false;
    glyph.sprite = icon ? icon : GeneratedSprites::Triangle();
    glyph.preserveAspect = icon != nullptr;
    UiBuild::Place(arrow, {0.5f, 0.5f}, {0, 0}, icon ? Vec2(120, 110) : Vec2(74, 74));
    // One triangle serves both directions: the down button turns it by 180 degrees. A supplied
    // icon is drawn as it is.
    if (!icon && direction < 0) arrow.SetLocalRotation(FromEuler({0, 0, 180}));

    ClimbHold& hold = button.GetOrAdd<ClimbHold>();
    // The reference is bound to the member itself, so the handlers write straight to up or down
    // after this function has returned.
    int& flag = direction >= 1 ? up : down;
    hold.onDown = Guard(this, [&flag] { flag = 1; });
    hold.onUp = Guard(this, [&flag] { flag = 0; });
}

void WallClimber::ShowButtons(bool show) {
    if (climbCanvas && climbCanvas->ActiveSelf() != show) climbCanvas->SetActive(show);
}

}  // namespace veil
