/*
 * Loads a small game scene and checks which canvases and hiding controls the home screen shows at
 * home, in a match of each mode and on the way back. The constructor merely defines the scene;
 * Load() builds it and runs a frame, so a test can store prefs in between. The tests then call the
 * screen as its buttons would and read the objects' switches. Without the overlay a match begins
 * within the call, and with it simulated time has to pass first.
 */
#include <gtest/gtest.h>

#include "game/ads/RootManager.h"
#include "game/common/SceneUI.h"
#include "game/screens/HomeUI.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/store/PlainPrefs.h"
#include "engine/ui/Button.h"

namespace veil {
namespace {

/// A game scene with the home canvas and the interface root, but none of the road's pop-ups, no
/// lobby and no round controller; the loading overlay shows when `overlay` is set.
struct HomeScene : testing::Test {
    explicit HomeScene(bool overlay = false) {
        world.DefineScene("Game", [this, overlay] {
            Object& root = SceneUI::UIRoot();
            home = &Object::Create("HomeCanvas", &root);
            Object::Create("MenuDim", home.Get());
            // A second object of this name, outside the interface root, to settle which of the two
            // the screen picks.
            lastDim = &Object::Create("MenuDim", &Object::Create("Backdrop"));
            play = &Object::Create("InGameHideCanvas", &root);
            results = &Object::Create("HideResultCanvas", &root);
            results->SetActive(false);
            // These hang under the root like the play canvases, yet must stay out of the set that
            // the screen collects.
            for (const char* excluded : {"SettingsCanvas", "LoadingCanvas", "RateCanvas"}) {
                Object::Create(excluded, &root);
            }
            for (const char* name : {"PaintGateButton", "Btn_DoiDang", "Btn_XoayNhanVat"}) {
                hideOnly.emplace_back(&Object::Create(name, play.Get()));
            }
            Button& modes = Object::Create("ModesButton", home.Get()).Add<Button>();
            // One handler of each kind, counted apart: the screen has to keep the persistent one
            // and replace the listener.
            modes.onClick.AddPersistent([this] { ++sceneClicks; });
            modes.onClick.AddListener([this] { ++codeClicks; });
            if (overlay) {
                RootManager& policy = Object::Create("RootManager").Add<RootManager>();
                policy.LoadingShow = true;
            }
            // Made after everything else, since it collects the canvases and controls that it
            // finds in the scene.
            screen = &Object::Create("HomeUI").Add<HomeUI>();
        });
    }
    void Load() {
        world.LoadSceneNow("Game");
        world.Run(1.0f / 60);
    }
    // Asks for the active state with the parents counted, unlike the two checks below, and takes
    // an empty reference as off.
    static bool On(const Ref<Object>& object) { return object && object->Active(); }
    /// The hiding controls' own switches; at home their canvas hides them all.
    bool HideOnlyOn() const {
        for (const Ref<Object>& each : hideOnly) {
            if (!each->ActiveSelf()) return false;
        }
        return true;
    }
    // Not the opposite of HideOnlyOn(): with some controls on and some off both return false, so a
    // half-switched set fails either check.
    bool HideOnlyOff() const {
        for (const Ref<Object>& each : hideOnly) {
            if (each->ActiveSelf()) return false;
        }
        return true;
    }

    World world;
    // References that start empty, because the objects come into being with Load().
    Ref<HomeUI> screen;
    Ref<Object> home, lastDim, play, results;
    std::vector<Ref<Object>> hideOnly;
    int sceneClicks = 0, codeClicks = 0;
};

TEST_F(HomeScene, StartsAtHomeWithThePlaySetCollectedAndTheModesButtonLeadingHome) {
    Load();
    std::vector<Object*> collected;
    for (const Ref<Object>& each : screen->gameplayUI) collected.push_back(each.Get());
    EXPECT_EQ(collected, (std::vector<Object*>{play.Get(), results.Get()}))
        << "every child of the root but home and the road's and service canvases";
    EXPECT_EQ(screen->hideOnlyUI.size(), 3u) << "the missing scout button is left out";
    EXPECT_EQ(screen->menuDim.Get(), lastDim.Get()) << "the last one met in the scan";
    EXPECT_TRUE(On(home));
    EXPECT_FALSE(On(play));

    screen->BeginMatch(2);
    EXPECT_TRUE(On(play));
    FindInScene("ModesButton")->Get<Button>()->onClick.Invoke();
    EXPECT_EQ(sceneClicks, 1) << "the scene's handler stays";
    EXPECT_EQ(codeClicks, 0) << "code's own handler is replaced";
    EXPECT_TRUE(On(home)) << "the modes button leads home";
    EXPECT_FALSE(On(play));
    // With 5 as the default, a missing key reads as 5. The resume test reads the same key with the
    // same default and gets -1, which is a stored value.
    EXPECT_EQ(world.Use<PlainPrefs>().GetInt("PendingMatchMode", 5), 5) << "nothing pending";
}

TEST_F(HomeScene, OnlyAMatchInWhichThePlayerHidesShowsTheHidingControls) {
    Load();
    // The mode number, and whether the hiding controls show.
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {3, false}};
    // The matches follow each other without a visit home, so mode 3 has to switch off what mode 2
    // switched on.
    for (const auto& [mode, shown] : cases) {
        screen->BeginMatch(mode);
        EXPECT_FALSE(On(home)) << mode;
        EXPECT_TRUE(On(play)) << mode;
        EXPECT_TRUE(shown ? HideOnlyOn() : HideOnlyOff()) << mode;
    }
    screen->PlayAgainHide();
    screen->GoHome();
    EXPECT_TRUE(On(home));
    EXPECT_FALSE(On(play));
    // Holds although the play canvas is off, because HideOnlyOn() reads the controls' own
    // switches.
    EXPECT_TRUE(HideOnlyOn()) << "home leaves the hiding controls as the last match left them";
}

TEST_F(HomeScene, APendingMatchIsClearedAndResumed) {
    // Stored before Load(), as the screen looks for a pending match when it starts.
    world.Use<PlainPrefs>().SetInt("PendingMatchMode", 2);
    Load();
    EXPECT_EQ(world.Use<PlainPrefs>().GetInt("PendingMatchMode", 5), -1);
    EXPECT_FALSE(On(home));
    EXPECT_TRUE(On(play)) << "without pop-ups or lobby the road runs straight into the match";
    EXPECT_TRUE(HideOnlyOn());
}

// TEST_F builds its fixture without arguments, so the overlay variant needs a type of its own.
struct HomeSceneWithOverlay : HomeScene {
    HomeSceneWithOverlay() : HomeScene(true) {}
};

TEST_F(HomeSceneWithOverlay, WithoutPopUpsOrLobbyThreeOverlaysRunBeforeTheMatch) {
    Load();
    screen->BeginMatch(1);
    EXPECT_FALSE(On(home));
    // Three overlays of 1.2 s make 3.6 s; the checks fall at 3.5 s and 3.7 s.
    world.Run(3 * 1.2f - 0.1f);
    EXPECT_FALSE(On(play)) << "still in the third overlay";
    world.Run(0.2f);
    EXPECT_TRUE(On(play));
    EXPECT_TRUE(HideOnlyOff());
}

}  // namespace
}  // namespace veil
