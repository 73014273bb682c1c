/*
 * Exercises the small helpers that find, create or relay things in a scene: shared UI roots, the
 * player lookup, pointer callbacks, the two singleton bases and a canvas that mirrors its enabled
 * state onto another object. Each test builds its objects by hand in a new World, and Run(0) gives
 * new components a frame without moving time on.
 */
#include <gtest/gtest.h>

#include "game/common/PlayerRef.h"
#include "game/common/SceneUI.h"
#include "game/common/SelectPlayerCanvas.h"
#include "game/common/Singleton.h"
#include "game/common/SingletonMonoBehavior.h"
#include "game/common/UIDrag.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

TEST(SceneUI, BuildersShareOneRootAndReuseInactiveAuthoredChildren) {
    World world;
    bool created = false;
    Object& first = SceneUI::GetOrCreateCanvas("HideStatusCanvas", created);
    EXPECT_TRUE(created);
    Object& root = SceneUI::UIRoot();
    EXPECT_EQ(first.Parent(), &SceneUI::HUDRoot());
    EXPECT_EQ(SceneUI::HUDRoot().Parent(), &root);

    Object& authored = Object::Create("Panel", &root);
    authored.SetActive(false);
    // A null parent means the shared UI root here, which is how the inactive panel made above is
    // found instead of a second one being created.
    Object& again = SceneUI::GetOrCreate("Panel", nullptr, created);
    EXPECT_FALSE(created);
    EXPECT_EQ(&again, &authored);

    SceneUI::GetOrCreateCanvas("HideStatusCanvas", created);
    EXPECT_FALSE(created);
    int uiRoots = 0;
    for (Object* r : world.Roots()) uiRoots += r->name == "UI";
    EXPECT_EQ(uiRoots, 1);
}

TEST(PlayerRef, ResolvesRecordedThenActiveThenInactiveByName) {
    World world;
    // Clears the recorded player first, because a recorded one takes precedence over any search by
    // name.
    PlayerRef::SetActive(nullptr);
    EXPECT_EQ(PlayerRef::Resolve(""), nullptr);

    Object& hidden = Object::Create("Player");
    hidden.SetActive(false);
    EXPECT_EQ(PlayerRef::Resolve("Player"), &hidden);

    // Shares its name with the inactive object made earlier, so the result depends on the active
    // one being preferred, not on creation order.
    Object& shown = Object::Create("Player");
    EXPECT_EQ(PlayerRef::Resolve("Player"), &shown);

    Object& chosen = Object::Create("Vavi");
    PlayerRef::SetActive(&chosen);
    EXPECT_EQ(PlayerRef::Resolve(""), &chosen);
    // The record must not outlive its object: it reads as null afterwards, and the lookup falls
    // back to the name.
    chosen.DestroyNow();
    EXPECT_EQ(PlayerRef::Active(), nullptr);
    EXPECT_EQ(PlayerRef::Resolve("Player"), &shown);
}

TEST(UIDrag, RelaysEachEventOnlyToItsCallback) {
    World world;
    UIDrag& drag = Object::Create("Area").Add<UIDrag>();
    const PointerEvent event;
    drag.OnPointerDown(event);  // No callbacks: nothing happens.
    drag.OnPointerExit(event);

    // The five events below add up to four calls, so one of them reaches no callback even when all
    // three are set.
    int presses = 0, moves = 0, ups = 0;
    drag.cb = [&](const PointerEvent&) { ++presses; };
    drag.onMove = [&](const PointerEvent&) { ++moves; };
    drag.onUp = [&](const PointerEvent&) { ++ups; };
    drag.OnPointerDown(event);
    drag.OnDrag(event);
    drag.OnPointerMove(event);
    drag.OnPointerUp(event);
    drag.OnPointerExit(event);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(ups, 1);
}

// The lenient kind: Instance() creates an object named after the type if there is none, and
// further copies are tolerated.
struct Found : SingletonMonoBehavior<Found> {};

// The strict kind: the first component to start is stored, and a later one is destroyed together
// with its object.
struct Kept : Singleton<Kept> {
    // Shows that the surviving copy is initialised once, even after a second copy turns up.
    int inits = 0;
    void Init() override { ++inits; }
};

TEST(Singletons, OneIsMadeWhenNoneIsFoundAndALaterCopyOfTheOtherKindIsRemoved) {
    World world;
    Found& made = Found::Instance();
    EXPECT_EQ(made.Owner().name, "Found");
    EXPECT_EQ(&Found::Instance(), &made);
    Object::Create("Another").Add<Found>();
    world.Run(0);
    EXPECT_EQ(&Found::Instance(), &made) << "a second copy is left alone and not stored";
    EXPECT_TRUE(FindActive("Another")->Get<Found>());

    Kept& first = Object::Create("First").Add<Kept>();
    Object::Create("Second").Add<Kept>();
    world.Run(0);
    EXPECT_EQ(Kept::Instance.Get(), &first);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(FindInScene("Second"), nullptr) << "the later copy goes with its object";
    first.Owner().DestroyNow();
    EXPECT_FALSE(Kept::Instance);
}

TEST(SelectPlayerCanvas, ShowsItsObjectWhileEnabled) {
    World world;
    Object& shown = Object::Create("Preview");
    shown.SetActive(false);
    auto& mirror = Object::Create("Canvas").Add<SelectPlayerCanvas>();
    mirror.obj = &shown;
    // The target is assigned after the component was added, so switching off and on again makes
    // the enabling step run with it in place.
    mirror.SetEnabled(false);
    mirror.SetEnabled(true);
    EXPECT_TRUE(shown.ActiveSelf());
    // Deactivating the owner, not just the component, must also hide the target.
    mirror.Owner().SetActive(false);
    EXPECT_FALSE(shown.ActiveSelf());
}

}  // namespace
}  // namespace veil
