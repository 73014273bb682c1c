#include <gtest/gtest.h>

#include "game/common/PlayerRef.h"
#include "game/common/SceneUI.h"
#include "game/common/UIDrag.h"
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
    PlayerRef::SetActive(nullptr);
    EXPECT_EQ(PlayerRef::Resolve(""), nullptr);

    Object& hidden = Object::Create("Player");
    hidden.SetActive(false);
    EXPECT_EQ(PlayerRef::Resolve("Player"), &hidden);

    Object& shown = Object::Create("Player");
    EXPECT_EQ(PlayerRef::Resolve("Player"), &shown);

    Object& chosen = Object::Create("Vavi");
    PlayerRef::SetActive(&chosen);
    EXPECT_EQ(PlayerRef::Resolve(""), &chosen);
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

}  // namespace
}  // namespace veil
