/*
 * Drives a joystick with raw pointer and key input and reads back its direction, knob and base.
 * Input is handed over first and Frame then steps the world, after which the joystick shows the
 * result. With a base 200 across, the radius is 100 units, so an offset from the centre divided by
 * 100 gives the expected direction. Further tests cover hiding, copying and the floating mode.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"

namespace veil {
namespace {

/// A joystick whose base, 200 across, is centred at (200, 200) on an 800 x 600 screen.
struct Stick {
    // Declared first because the members below create objects and look up Input, both of which
    // need a living world.
    World world{{.screenSize = {800, 600}}};
    Canvas& canvas = Make();
    Joystick& joystick = Joystick::Build(canvas.Owner(), nullptr, nullptr, {200, 200}, 200);
    Input& input = Use<Input>();

    static Canvas& Make() {
        Object& object = Object::Create("Canvas");
        // The canvas takes pointers only through a raycaster; without it no press would reach the
        // stick.
        object.Add<GraphicRaycaster>();
        return object.Add<Canvas>();
    }
    void Frame() { world.Step(1.0f / 60); }
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(Joystick, ReadsTheThumbWithinItsRimAndLetsGoOnRelease) {
    Stick stick;
    stick.Frame();
    stick.input.PointerDown(3, {250, 200});
    stick.Frame();
    ExpectNear(stick.joystick.Direction(), {0.5f, 0});
    EXPECT_TRUE(stick.joystick.Held());
    // The knob follows the thumb.
    ExpectNear(stick.joystick.handle->anchoredPosition, {50, 0});

    // Past the rim the deflection stays at length 1, even outside the touch area.
    stick.input.PointerMove(3, {200, 700});
    stick.Frame();
    // The thumb is 500 above the centre, five times the radius, and is cut back to length 1.
    ExpectNear(stick.joystick.Direction(), {0, 1});
    EXPECT_EQ(stick.joystick.Vertical(), stick.joystick.Direction().y);

    stick.input.PointerUp(3);
    stick.Frame();
    ExpectNear(stick.joystick.Direction(), {0, 0});
    ExpectNear(stick.joystick.handle->anchoredPosition, {0, 0});
    // One full deflection right and down from the centre: 200 + 100 and 200 - 100.
    ExpectNear(stick.joystick.ScreenPointFor({1, -1}), {300, 100});
}

TEST(Joystick, TheKeysStandInForTheThumb) {
    Stick stick;
    stick.input.SetKey(Input::Key::Right, true);
    stick.input.SetKey(Input::Key::Up, true);
    stick.Frame();
    // Both keys would add up to (1, 1), of length 1.41, so the direction is scaled back to length
    // 1.
    ExpectNear(stick.joystick.Direction(), {0.70710678f, 0.70710678f});
    // A thumb takes over from the keys.
    stick.input.PointerDown(1, {150, 200});
    stick.Frame();
    // Both keys are still down, yet the thumb at (150 - 200) / 100 alone decides.
    ExpectNear(stick.joystick.Direction(), {-0.5f, 0});
}

TEST(Joystick, HiddenUnderTheThumbItLetsGo) {
    Stick stick;
    stick.input.PointerDown(1, {300, 200});
    stick.Frame();
    ExpectNear(stick.joystick.Direction(), {1, 0});
    stick.joystick.Owner().SetActive(false);
    // Read before the next frame: hiding the stick clears its direction within the call.
    EXPECT_EQ(stick.joystick.Direction(), Vec2(0));
    stick.Frame();
    stick.joystick.Owner().SetActive(true);
    stick.Frame();
    EXPECT_FALSE(stick.joystick.Held());
    ExpectNear(stick.joystick.Direction(), {0, 0});
    // The same finger moving on does not take it back.
    stick.input.PointerMove(1, {300, 250});
    stick.Frame();
    ExpectNear(stick.joystick.Direction(), {0, 0});
}

TEST(Joystick, ACopyFindsItsOwnBaseAndKnob) {
    Stick stick;
    stick.joystick.deadZone = 0.2f;
    Object& copy = stick.joystick.Owner().Clone(&stick.canvas.Owner());
    copy.Get<RectTransform>()->anchoredPosition = {600, 200};
    stick.Frame();
    Joystick& other = *copy.Get<Joystick>();
    EXPECT_EQ(other.deadZone, 0.2f);
    // A handle copied as a plain pointer would still move the knob of the original.
    EXPECT_EQ(&other.handle->Owner(), copy.Child("Base/Knob"));
    stick.input.PointerDown(1, {610, 200});  // Inside the dead zone.
    // This finger would give 0.5, but the first one holds the stick, so its 0.1, under the dead
    // zone of 0.2, counts and reads as zero.
    stick.input.PointerDown(2, {650, 200});
    stick.Frame();
    ExpectNear(other.Direction(), {0, 0});
    stick.input.PointerUp(1);
    stick.input.PointerDown(1, {700, 200});
    stick.Frame();
    ExpectNear(other.Direction(), {1, 0});
    ExpectNear(stick.joystick.Direction(), {0, 0});
}

TEST(Joystick, AFloatingBaseComesToTheThumbAndGoesBack) {
    Stick stick;
    stick.joystick.mode = Joystick::Mode::Floating;
    stick.Frame();
    stick.input.PointerDown(1, {260, 150});
    stick.Frame();
    // The base has moved under the thumb, so the touch point is the new centre and there is no
    // deflection yet.
    ExpectNear(stick.joystick.Direction(), {0, 0});
    ExpectNear(stick.joystick.ScreenPointFor({0, 0}), {260, 150});
    stick.input.PointerUp(1);
    stick.Frame();
    ExpectNear(stick.joystick.ScreenPointFor({0, 0}), {200, 200});
}

}  // namespace
}  // namespace veil
