/*
 * Checks the choices made on the way into a match: the character, the map, and the map button on
 * the home screen. The canvases are built from named objects, because the screens find their
 * buttons by name, and the tests then press those buttons or call the pop-ups directly. The
 * character tests define a whole scene that can be loaded again, since confirming another
 * character stores it in the preferences and reloads. The map tests share one level table with the
 * pop-up and answer its rewarded ad by hand.
 */
#include <gtest/gtest.h>

#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"
#include "game/common/PlayerRef.h"
#include "game/round/LevelManager.h"
#include "game/screens/CharacterSelect.h"
#include "game/screens/MapSelectPopup.h"
#include "game/screens/MapSelectUI.h"
#include "game/screens/RewardedAd.h"
#include "game/screens/SelectPlayerUI.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/store/PlainPrefs.h"
#include "engine/ui/Button.h"

namespace veil {
namespace {

/// A pop-up canvas with buttons of those names, each with a "Select" frame.
Object& PopupCanvas(const char* name, std::initializer_list<const char*> buttons) {
    Object& canvas = Object::Create(name);
    for (const char* button : buttons) {
        // Every button gets a "Row" of its own in between, so it is not a direct child of the
        // canvas and a pop-up has to search deeper to find it.
        Object& object = Object::Create(button, &Object::Create("Row", &canvas));
        object.Add<Button>();
        Object::Create("Select", &object);
    }
    // Both kinds of pop-up use these same two names. That works because a test has just one such
    // canvas in its world.
    Object::Create("ButtonPlay", &canvas).Add<Button>();
    Object::Create("BtnExit", &canvas).Add<Button>();
    return canvas;
}

/// The game scene's part that the character pop-up needs, built again on each reload.
struct CharacterScene : testing::Test {
    // The lambda runs at each load, not here. It writes the new objects into the fixture's
    // members, so after a reload these refer to the scene that was just built.
    CharacterScene() {
        world.DefineScene("Game", [this] {
            vuzo = &Object::Create("Vuzo");
            vavi = &Object::Create("Vavi");
            CharacterSelect& choice = Object::Create("CharacterSelect").Add<CharacterSelect>();
            // The place in this list is the number that gets stored: 0 for `vuzo`, 1 for `vavi`.
            choice.characters = {vuzo, vavi};
            PopupCanvas("SelectPlayerCanvas", {"BtnPlayer", "BtnPlayer2"});
            // Added after its canvas, because the pop-up looks for the canvas as soon as it is
            // added.
            popup = &Object::Create("SelectPlayerUI").Add<SelectPlayerUI>();
        });
    }
    void Load() { world.LoadSceneNow("Game"); }
    PlainPrefs& Prefs() { return world.Use<PlainPrefs>(); }
    Object& Frame(const char* button) { return *FindInScene(button)->Child("Select"); }

    World world;
    // `Ref`s instead of plain pointers, since a reload destroys these objects; a `Ref` to a
    // destroyed object tests as false.
    Ref<Object> vuzo, vavi;
    Ref<SelectPlayerUI> popup;
};

TEST_F(CharacterScene, TheSavedCharacterIsTheOnlyOneActiveAndIsThePlayer) {
    // The stored index, and whether it means the second character.
    const std::pair<int, bool> cases[] = {{1, true}, {7, true}, {-3, false}, {0, false}};
    // A stored number outside the list is taken to the nearest end: with two characters 7 becomes
    // 1 and -3 becomes 0. The number is written before the load, which is when it is read.
    for (const auto& [stored, expectVavi] : cases) {
        Prefs().SetInt("SelectedCharacter", stored);
        Load();
        Object* chosen = expectVavi ? vavi.Get() : vuzo.Get();
        Object* other = expectVavi ? vuzo.Get() : vavi.Get();
        EXPECT_TRUE(chosen->ActiveSelf()) << stored;
        EXPECT_FALSE(other->ActiveSelf()) << stored;
        EXPECT_EQ(PlayerRef::Active(), chosen) << stored;
        // The load also puts the chosen character on this spot, whichever of the two it is.
        EXPECT_EQ(chosen->Position(), Vec3(-54.7f, -1.04f, 25.4f));
    }
}

TEST_F(CharacterScene, OpensOnTheFirstCharacterAndConfirmsTheSavedOneWithoutAReload) {
    // Nothing has been stored in this test, so the first character counts as the saved one, and
    // confirming it needs no reload.
    Load();
    ASSERT_TRUE(popup->Ready());
    Object& canvas = *FindInScene("SelectPlayerCanvas");
    EXPECT_FALSE(canvas.ActiveSelf());

    int confirmed = 0, back = 0;
    popup->Show(
        2, [&] { ++confirmed; }, [&] { ++back; });
    EXPECT_TRUE(canvas.ActiveSelf());
    FindInScene("BtnPlayer2")->Get<Button>()->Press();
    EXPECT_EQ(popup->Pending(), 1);
    EXPECT_FALSE(Frame("BtnPlayer").ActiveSelf());
    EXPECT_TRUE(Frame("BtnPlayer2").ActiveSelf());

    // Opened again while the second character is still pending, to show that the earlier choice
    // does not carry over.
    popup->Show(
        2, [&] { ++confirmed; }, [&] { ++back; });
    EXPECT_EQ(popup->Pending(), 0) << "every opening starts on the first character";
    EXPECT_TRUE(Frame("BtnPlayer").ActiveSelf());
    FindInScene("ButtonPlay")->Get<Button>()->Press();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(canvas.ActiveSelf());
    popup->Confirm();
    EXPECT_EQ(confirmed, 1) << "a continuation is called once";

    popup->Show(
        1, [&] { ++confirmed; }, [&] { ++back; });
    // Going back must drop the confirm continuation as well; otherwise the `Confirm` below would
    // start a match the player had just left.
    popup->Back();
    popup->Confirm();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(confirmed, 1) << "back clears both continuations";
}

TEST_F(CharacterScene, AnotherCharacterIsSavedWithThePendingModeAndReloadsTheScene) {
    // The pop-up opens on character 0, so with 1 saved a plain confirm is already a change of
    // character.
    Prefs().SetInt("SelectedCharacter", 1);
    Load();
    // This copy keeps referring to the first pop-up, while the reload gives `popup` a new one.
    const Ref<SelectPlayerUI> before = popup;
    int confirmed = 0;
    popup->Show(
        2, [&] { ++confirmed; }, [] {});
    popup->Confirm();  // The first character, which is not the saved one.
    EXPECT_EQ(Prefs().GetInt("SelectedCharacter", -1), 0);
    // The mode passed to `Show` is stored next to the character, because the continuation belongs
    // to the scene that is about to go.
    EXPECT_EQ(Prefs().GetInt("PendingMatchMode", -1), 2);
    // Gives the reload its frame to happen in before the new scene is looked at.
    world.Step(1.0f / 60);
    EXPECT_EQ(confirmed, 0);
    EXPECT_FALSE(before) << "the scene was built again";
    EXPECT_EQ(SelectPlayerUI::Instance(), popup.Get());
    EXPECT_EQ(PlayerRef::Active(), vuzo.Get());
}

TEST(SelectPlayerUI, WithoutItsCanvasItIsNotReadyAndConfirmsAtOnce) {
    World world;
    // Must exist before the pop-up is added, as the missing canvas is logged at that moment.
    Log::Capture log;
    SelectPlayerUI& popup = Object::Create("SelectPlayerUI").Add<SelectPlayerUI>();
    EXPECT_FALSE(popup.Ready());
    EXPECT_EQ(log.Count("[SelectPlayer] 'SelectPlayerCanvas' not found."), 1);
    int confirmed = 0;
    // With no canvas there is nothing to press, so `Show` has to call the confirm continuation
    // itself or the match would never start.
    popup.Show(
        1, [&] { ++confirmed; }, [] {});
    EXPECT_EQ(confirmed, 1);
}

struct MapScene : testing::Test {
    MapScene() {
        table.levels = {{"Room", "Living Room", {}, {}},
                        {"Room2", "Playroom", {}, {}},
                        {"Room3", "Kitchen", {}, {}}};
        // Starts on the last map, so that finding 0 later proves that opening the pop-up set the
        // table.
        table.SetLevel(2);
        root.isShowAds = true;
        auto fake = std::make_unique<test::RewardedAd>();
        ad = fake.get();
        ads._ad = std::move(fake);
    }
    Object& Frame(const char* map) { return *FindInScene(map)->Child("Select"); }

    World world;
    Log::Capture log;
    LevelManager& table = Object::Create("LevelManager").Add<LevelManager>();
    RootManager& root = Object::Create("RootManager").Add<RootManager>();
    AdMgr& ads = Object::Create("AdMgr").Add<AdMgr>();
    test::RewardedAd* ad = nullptr;
    Object& canvas = PopupCanvas("MapCanvas", {"Map1", "Map2", "Map3"});
    // Declared after the canvas on purpose: members are built in this order, and the pop-up has to
    // find the canvas by name and hide it before the first test line runs.
    MapSelectPopup& popup = Object::Create("MapSelectPopup").Add<MapSelectPopup>();
    int confirmed = 0, back = 0;
};

TEST_F(MapScene, OpensOnTheFirstMapAndSetsTheLevelTable) {
    EXPECT_FALSE(canvas.ActiveSelf());
    popup.Show([&] { ++confirmed; }, [&] { ++back; });
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_EQ(LevelManager::Instance()->Current(), 0);
    EXPECT_TRUE(Frame("Map1").ActiveSelf());
    // Three maps end at index 2, so 9 becomes 2. The level table and the frame follow the
    // selection at once, without waiting for a confirm.
    popup.SelectMap(9);
    EXPECT_EQ(popup.SelectedMap(), 2);
    EXPECT_EQ(LevelManager::Instance()->Current(), 2);
    EXPECT_FALSE(Frame("Map1").ActiveSelf());
    EXPECT_TRUE(Frame("Map3").ActiveSelf());

    FindInScene("BtnExit")->Get<Button>()->Press();
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(canvas.ActiveSelf());
}

TEST_F(MapScene, TheFirstMapIsFreeAndALaterOneCostsARewardedAdEveryTime) {
    popup.Show([&] { ++confirmed; }, [] {});
    popup.Confirm();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(ad->shows, 0);

    // Paying does not unlock a map, so the second match asks for an ad again. The free match left
    // `confirmed` at 1, which is why it must read 2 and then 3 here.
    for (int match = 1; match <= 2; ++match) {
        popup.Show([&] { ++confirmed; }, [] {});
        popup.SelectMap(1);
        popup.Confirm();
        EXPECT_EQ(ad->shows, match);
        EXPECT_TRUE(canvas.ActiveSelf()) << "open until the ad pays";
        ads.OnRewardSuccess();
        EXPECT_FALSE(canvas.ActiveSelf());
        EXPECT_EQ(confirmed, 1 + match);
    }
    EXPECT_EQ(log.Count("[MapSelect] Map 2 (Room3) chosen."), 2);
}

TEST_F(MapScene, ALaterMapDoesNothingWithoutARewardedAdAndStaysOpenWhenTheAdFails) {
    popup.Show([&] { ++confirmed; }, [] {});
    popup.SelectMap(2);
    ad->ready = false;
    const std::size_t objects = world.ObjectCount();
    // Empties the log of what opening and selecting wrote, so that any line found below comes from
    // `Confirm`.
    log.Take();
    popup.Confirm();
    EXPECT_EQ(ad->shows, 0);
    EXPECT_TRUE(log.Lines().empty()) << "nothing happens";
    EXPECT_EQ(world.ObjectCount(), objects);

    ad->ready = true;
    popup.Confirm();
    ads.OnRewardFail();
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_EQ(popup.SelectedMap(), 2) << "the choice is kept for another try";
    EXPECT_EQ(log.Count("[MapSelect]"), 0);

    // The way out when no ad pays: the first map is confirmed without one, from the same open
    // pop-up.
    popup.SelectMap(0);
    popup.Confirm();
    EXPECT_EQ(confirmed, 1);
}

TEST(MapSelectUI, TheHomeButtonStepsRoundTheMapsAndNamesTheChosenOne) {
    World world;
    LevelManager& table = Object::Create("LevelManager").Add<LevelManager>();
    table.levels = {{"Room", "Living Room", {}, {}},
                    {"Room2", "Playroom", {}, {}},
                    {"Room3", "Kitchen", {}, {}}};
    Object& home = Object::Create("HomeCanvas");
    Object::Create("MapSelectUI").Add<MapSelectUI>();
    // The component builds its button under the home canvas when it starts, which takes a frame.
    world.Run(1.0f / 60);
    Object* button = home.Child("MapSelectButton");
    ASSERT_TRUE(button);
    const Text& label = *button->Child("Label")->Get<Text>();
    EXPECT_EQ(label.text, "Map: Living Room");
    // From index 0 the three maps give 1, 2 and back to 0; the fourth press shows that stepping
    // goes on after the turn.
    for (const char* name : {"Playroom", "Kitchen", "Living Room", "Playroom"}) {
        button->Get<Button>()->onClick.Invoke();
        EXPECT_EQ(label.text, std::string("Map: ") + name);
    }
    // Neither the button nor the component is touched here, so the label can change only by
    // following the table.
    table.SetLevel(2);
    EXPECT_EQ(label.text, "Map: Kitchen") << "it follows a choice made elsewhere";
}

TEST(MapSelectUI, AFoundButtonKeepsOtherHandlersAndGetsItsOwnOnce) {
    World world;
    LevelManager& table = Object::Create("LevelManager").Add<LevelManager>();
    table.levels = {{"Room", "Living Room", {}, {}}, {"Room2", "Playroom", {}, {}}};
    Object& home = Object::Create("HomeCanvas");
    Button& button = Object::Create("MapSelectButton", &home).Add<Button>();
    int others = 0;
    button.onClick.AddListener([&] { ++others; });
    MapSelectUI& ui = Object::Create("MapSelectUI").Add<MapSelectUI>();
    world.Run(1.0f / 60);
    ui.AuthorUI();  // built again: still one handler of its own
    button.onClick.Invoke();
    EXPECT_EQ(others, 1);
    // With two maps a second handler would step from 0 to 1 and back to 0, so a doubled handler
    // would show up here.
    EXPECT_EQ(table.Current(), 1) << "one step, not two";
}

}  // namespace
}  // namespace veil
