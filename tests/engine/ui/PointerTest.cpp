/*
 * Checks how raw pointer input becomes events on elements, and how buttons, click handlers and
 * raycasts respond. Screen offers a canvas and simple elements; a test queues presses, moves and
 * releases on Input, and Frame lets them be handled in the order they were given. Recorder turns
 * the events into strings, so a single comparison covers their kind, order, position and movement.
 * FirstHit is asked directly where the question is just which element a point meets.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace veil {
namespace {

/// Writes down every pointer event it is told, as "down 1 (10,20) +(0,0)".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
public:
    std::vector<std::string> events;

    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
    void OnPointerEnter(const PointerEvent& e) override { Note("enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }

private:
    // Coordinates that are whole numbers print without a decimal point, which is what the expected
    // strings rely on.
    void Note(const char* what, const PointerEvent& e) {
        events.push_back(fmt::format("{} {} ({},{}) +({},{})", what, e.pointerId, e.position.x,
                                     e.position.y, e.delta.x, e.delta.y));
    }
};

/// A 200 x 100 screen, one unit a pixel, with a raycaster.
struct Screen {
    // Kept first, so that the world exists before the canvas is created and outlives the
    // references below.
    World world{{.screenSize = {200, 100}}};
    Canvas& canvas = Make(Object::Create("Canvas"));
    Input& input = Use<Input>();

    // Static and given its object, so a test can make a second canvas that takes pointers too.
    static Canvas& Make(Object& object) {
        object.Add<GraphicRaycaster>();
        return object.Add<Canvas>();
    }
    /// An element covering the rectangle, with an image that pointers meet.
    Object& Element(const std::string& name, const Rect& rect) {
        Object& object = Object::Create(name, &canvas.Owner());
        auto& transform = object.Add<RectTransform>();
        // Anchors and pivot all sit at the lower left, so the position is the rectangle's minimum
        // corner and sizeDelta its size, with no conversion.
        transform.SetAnchors({0, 0}, {0, 0});
        transform.pivot = {0, 0};
        transform.anchoredPosition = rect.min;
        transform.sizeDelta = rect.Size();
        object.Add<Image>();
        return object;
    }
    void Frame() { world.Step(1.0f / 60); }
};

TEST(Pointers, APressAndReleaseOverAButtonClicksItAndShowsThePressedLook) {
    Screen screen;
    Object& object = screen.Element("Button", {{50, 25}, {150, 75}});
    Button& button = object.Add<Button>();
    // Without a fade the tint is at its final colour after one frame, so it can be compared
    // exactly.
    button.colors.fadeDuration = 0;
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    screen.Frame();

    screen.input.PointerDown(1, {100, 50});
    screen.Frame();
    EXPECT_EQ(button.CurrentState(), Button::State::Pressed);
    EXPECT_EQ(object.Get<Image>()->Tint(), button.colors.pressedColor);
    // The press alone must not click; that comes with the release.
    EXPECT_EQ(clicks, 0);

    screen.input.PointerUp(1);
    screen.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentState(), Button::State::Normal);
    EXPECT_EQ(object.Get<Image>()->Tint(), Colors::White);

    // Released elsewhere: no click.
    screen.input.PointerDown(1, {100, 50});
    // The button ends at (150, 75), so (190, 90) is off it. Press, move and release all fall in
    // one frame and still have to be handled one after another.
    screen.input.PointerMove(1, {190, 90});
    screen.input.PointerUp(1);
    screen.Frame();
    EXPECT_EQ(clicks, 1);

    // Not interactable: no click, and the disabled look.
    button.interactable = false;
    screen.input.PointerDown(2, {100, 50});
    screen.input.PointerUp(2);
    screen.Frame();
    screen.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(object.Get<Image>()->Tint(), button.colors.disabledColor);
}

TEST(Pointers, ASpriteSwappingButtonShowsItsPressedSpriteOnlyWhilePressed) {
    Screen screen;
    Object& object = screen.Element("Button", {{0, 0}, {100, 100}});
    Button& button = object.Add<Button>();
    button.transition = Button::Transition::SpriteSwap;
    const auto pressed = Sprite::Create(std::make_shared<Texture>(Picture(2, 2)));
    button.spriteState.pressedSprite = pressed;
    Image& image = *object.Get<Image>();
    screen.Frame();
    screen.input.PointerDown(1, {50, 50});
    screen.Frame();
    EXPECT_EQ(image.ActiveSprite(), pressed.get());
    // The pressed look comes from the sprite alone in this mode; a tint on top would darken it.
    EXPECT_EQ(image.Tint(), Colors::White);
    screen.input.PointerUp(1);
    screen.Frame();
    EXPECT_EQ(image.overrideSprite, nullptr);

    // A tinting button leaves an override that its owner set alone.
    button.transition = Button::Transition::ColorTint;
    image.overrideSprite = pressed;
    screen.Frame();
    EXPECT_EQ(image.overrideSprite, pressed);
}

TEST(Pointers, ClickHandlersFromTheSceneSurviveCodeRemovingItsOwn) {
    World world;
    ClickEvent event;
    std::vector<std::string> calls;
    event.AddPersistent([&] { calls.push_back("scene"); });
    event.AddListener([&] { calls.push_back("code"); });
    // Takes away "code" but leaves "scene", which was added as persistent. "new" comes later and
    // is not touched.
    event.RemoveAllListeners();
    event.AddListener([&] { calls.push_back("new"); });
    {
        Object& owner = Object::Create("Owner");
        event.AddListener(owner, [&] { calls.push_back("owned"); });
        // The owner's handler goes with the owner, without a call to remove it, so "owned" must
        // not appear below.
        owner.DestroyNow();
    }
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "new"}));
    // Counts the persistent handler alone, although "new" is also attached at this point.
    EXPECT_EQ(event.PersistentCount(), 1);

    Object& mine = Object::Create("Mine");
    event.AddListener(mine, [&] { calls.push_back("mine"); });
    event.RemoveListeners(mine);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "new"})) << "only the owner's go";
}

TEST(Pointers, ACopiedButtonLooksTheSameAndKeepsOnlyTheScenesHandlers) {
    Screen screen;
    Object& original = screen.Element("Button", {{0, 0}, {100, 100}});
    original.Get<Image>()->color = {1, 0, 0, 1};
    Object& label = Object::Create("Label", &original);
    label.Add<RectTransform>().Stretch(4);
    label.Add<Text>().text = "Go";
    Button& button = original.Add<Button>();
    std::vector<std::string> calls;
    button.onClick.AddPersistent([&] { calls.push_back("scene"); });
    button.onClick.AddListener([&] { calls.push_back("code"); });
    screen.Frame();
    // Covers the image and its label together. Twice this number after cloning shows that the
    // child was copied and drawn too.
    const std::size_t drawn = screen.canvas.Draw().vertices.size();

    Object& copy = original.Clone(&screen.canvas.Owner());
    // The pivot is at the lower left, so the copy covers x from 100 to 200, and the press at 150
    // meets it and not the original.
    copy.Get<RectTransform>()->anchoredPosition = {100, 0};
    screen.Frame();
    EXPECT_EQ(screen.canvas.Draw().vertices.size(), drawn * 2);
    EXPECT_EQ(copy.Child("Label")->Get<Text>()->text, "Go");
    screen.input.PointerDown(1, {150, 50});
    screen.input.PointerUp(1);
    screen.Frame();
    // The click went to the copy. "code" was added to the original as an ordinary listener and is
    // not carried over.
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
}

TEST(Pointers, EachFingerIsCapturedByWhatItWentDownOn) {
    Screen screen;
    Recorder& left = screen.Element("Left", {{0, 0}, {100, 100}}).Add<Recorder>();
    Recorder& right = screen.Element("Right", {{100, 0}, {200, 100}}).Add<Recorder>();
    // Lowered to 5 so that the first move of finger 1, by 10, is already a drag.
    screen.world.Use<EventSystem>().dragThreshold = 5;
    screen.Frame();

    screen.input.PointerDown(1, {50, 50});
    screen.input.PointerDown(2, {150, 50});
    screen.Frame();
    // Finger 1 drags across onto the right; finger 2 lifts where it is.
    screen.input.PointerMove(1, {60, 50});
    screen.input.PointerMove(1, {160, 60});
    screen.input.PointerUp(2);
    screen.Frame();
    screen.input.PointerUp(1);
    screen.Frame();

    // Finger 1 leaves the element but stays captured by it, so drag, up and end still arrive here.
    // The first move gives both begin and drag at the same position. There is no click, as the
    // release was over the other element. Up and end carry no movement because the finger did not
    // move in that frame.
    EXPECT_EQ(left.events,
              (std::vector<std::string>{"enter 1 (50,50) +(0,0)", "down 1 (50,50) +(0,0)",
                                        "begin 1 (60,50) +(10,0)", "drag 1 (60,50) +(10,0)",
                                        "exit 1 (160,60) +(100,10)", "drag 1 (160,60) +(100,10)",
                                        "up 1 (160,60) +(0,0)", "end 1 (160,60) +(0,0)"}));
    // Finger 1 enters and leaves here while captured by the left element, but never sends down,
    // drag or up. Finger 2 did not move, so its release is a click, and its exit follows because a
    // lifted finger no longer hovers.
    EXPECT_EQ(right.events,
              (std::vector<std::string>{"enter 2 (150,50) +(0,0)", "down 2 (150,50) +(0,0)",
                                        "enter 1 (160,60) +(100,10)", "up 2 (150,50) +(0,0)",
                                        "click 2 (150,50) +(0,0)", "exit 2 (150,50) +(0,0)",
                                        "exit 1 (160,60) +(0,0)"}));
}

TEST(Pointers, APressHasNoMovementAndSmallMovesAreNoDrag) {
    Screen screen;
    Recorder& target = screen.Element("Target", {{0, 0}, {200, 100}}).Add<Recorder>();
    screen.Frame();
    screen.input.PointerMove(0, {10, 10});
    screen.Frame();
    // The pointer jumps from (10, 10) to (40, 10) between frames, yet the press must report +(0,0)
    // and not +(30,0).
    screen.input.PointerDown(0, {40, 10});
    screen.input.PointerMove(0, {45, 10});  // Below the threshold of 10.
    screen.input.PointerUp(0);
    screen.Frame();
    // A move of 5 leaves no begin or drag, and the click survives it. Pointer 0 gets no exit on
    // release, unlike the lifted fingers in the test above: it goes on hovering.
    EXPECT_EQ(target.events,
              (std::vector<std::string>{"enter 0 (10,10) +(0,0)", "down 0 (40,10) +(0,0)",
                                        "up 0 (45,10) +(0,0)", "click 0 (45,10) +(0,0)"}));
}

TEST(Pointers, AStillMouseEntersWhatAppearsUnderIt) {
    Screen screen;
    Object& popup = screen.Element("Popup", {{0, 0}, {200, 100}});
    Recorder& recorder = popup.Add<Recorder>();
    popup.SetActive(false);
    // The one movement in this test, made while the popup is hidden. Both enters below must come
    // from the popup appearing, not from the pointer.
    screen.input.PointerMove(0, {20, 30});
    screen.Frame();
    popup.SetActive(true);
    screen.Frame();
    popup.SetActive(false);
    screen.Frame();
    popup.SetActive(true);
    screen.Frame();
    // Hiding the popup leaves no exit entry, but it does end the hover; otherwise the second
    // showing would give no second enter.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"enter 0 (20,30) +(0,0)", "enter 0 (20,30) +(0,0)"}));
}

TEST(Pointers, WhatIsDeactivatedWhileHeldGetsItsRelease) {
    Screen screen;
    Object& object = screen.Element("Held", {{0, 0}, {100, 100}});
    Recorder& held = object.Add<Recorder>();
    Button& button = object.Add<Button>();
    screen.Frame();
    screen.input.PointerDown(1, {50, 50});
    screen.input.PointerMove(1, {80, 50});
    screen.Frame();
    // Drops enter, down and the start of the drag, so the list below holds just what the
    // deactivation causes.
    held.events.clear();

    object.SetActive(false);
    screen.Frame();
    // The release repeats the last known position and movement, 80 - 50 = 30. No click is sent,
    // since the finger was never lifted over the element.
    EXPECT_EQ(held.events,
              (std::vector<std::string>{"up 1 (80,50) +(30,0)", "end 1 (80,50) +(30,0)"}));
    // Shown again, the button is not stuck down, and the lifted finger clicks nothing.
    object.SetActive(true);
    screen.input.PointerUp(1);
    screen.Frame();
    EXPECT_EQ(button.CurrentState(), Button::State::Normal);
    // Still the two entries from before: the real release came after the capture had ended, so no
    // second up is sent.
    EXPECT_EQ(held.events.size(), 2u);
}

TEST(Pointers, RaycastsFollowSortOrderTargetsAndMasks) {
    Screen screen;
    Object& low = screen.Element("Low", {{0, 0}, {200, 100}});
    Canvas& top = Screen::Make(Object::Create("Top"));
    top.sortingOrder = 5;
    Object& high = Object::Create("High", &top.Owner());
    high.Add<RectTransform>().Stretch();
    Image& highImage = high.Add<Image>();
    EventSystem& events = screen.world.Use<EventSystem>();

    // The canvas with the higher sorting order is asked first, so its element hides the one below.
    EXPECT_EQ(events.FirstHit({100, 50}), &high);
    highImage.raycastTarget = false;
    // With raycastTarget off the upper image lets the point through to the lower canvas.
    EXPECT_EQ(events.FirstHit({100, 50}), &low);
    top.sortingOrder = -1;
    highImage.raycastTarget = true;
    EXPECT_EQ(events.FirstHit({100, 50}), &low);

    // A mask on the lower canvas's element lets its child be met only inside it.
    auto& lowRect = *low.Get<RectTransform>();
    // Halves the lower element to x from 0 to 100, so that (50, 50) lies inside the mask and (150,
    // 50) outside.
    lowRect.sizeDelta = {100, 100};
    low.Add<Mask>();
    Object& child = Object::Create("Child", &low);
    auto& childRect = child.Add<RectTransform>();
    // Larger than the masked element, so the child reaches past it and only the mask can keep
    // (150, 50) from meeting it.
    childRect.sizeDelta = {300, 300};
    child.Add<Image>();
    EXPECT_EQ(events.FirstHit({50, 50}), &child);
    EXPECT_EQ(events.FirstHit({150, 50}), &high);
    // Without a raycaster a canvas takes no pointers.
    top.Owner().Get<GraphicRaycaster>()->SetEnabled(false);
    // The child is masked off here and the upper canvas no longer answers, so nothing is left to
    // hit and the result is null.
    EXPECT_EQ(events.FirstHit({150, 50}), nullptr);
}

}  // namespace
}  // namespace veil
