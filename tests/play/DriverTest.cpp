/*
 * Runs text commands against a driver whose world holds a small hand-built scene, and compares the
 * JSON answers and the scene's own state with exact expectations. The fixture registers the scene
 * as a builder function and loads it at once, so each test starts with the scene built and its
 * pointers set. Commands go in through one helper that returns the answer as text, while clicks,
 * stick position and start counts are read straight from the objects. Commands within a test build
 * on each other, so their order matters. The last test uses drivers of its own to check what their
 * destruction leaves on disk.
 */
#include <gtest/gtest.h>

#include "Driver.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlainPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

namespace veil::playtest {
namespace {

/// Counts its start steps.
class Starter : public Component {
public:
    int starts = 0;

private:
    void OnStart() override { ++starts; }
};

/// A driver in a small scene of its own: a crate, and a menu with buttons and a joystick.
class Playing : public testing::Test {
protected:
    Playing() {
        World& world = driver.GetWorld();
        // The builder captures the fixture and runs again on each load of "Test", so the pointers
        // below move to the newly built objects.
        world.DefineScene("Test", [this] {
            Object& crate = Object::Create("Crate");
            crate.SetPosition({0, 0, 10});
            crate.Add<BoxCollider>().SetSize({2, 2, 2});
            starter = &crate.Add<Starter>();

            Object& menu = Object::Create("Menu");
            menu.Add<Canvas>();
            menu.Add<GraphicRaycaster>();
            play = &AddButton(menu, "Play", {0, 0});
            AddButton(menu, "Away", {5000, 0});
            // The curtain has Play's position and size and is created after it, so it covers Play
            // completely once active. It starts inactive, which leaves Play open to taps.
            curtain = &AddButton(menu, "Curtain", {0, 0}).Owner();
            curtain->SetActive(false);
            stick = &Joystick::Build(menu, nullptr, nullptr, {200, 200}, 200);
        });
        world.LoadSceneNow("Test");
    }

    // The listener keeps the pointer `name`, not a copy of the text, so pass a string that
    // outlives the button, such as a literal.
    Button& AddButton(Object& canvas, const char* name, const Vec2& position) {
        Object& object = Object::Create(name, &canvas);
        auto& rect = object.Add<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = {200, 80};
        object.Add<Image>();
        Button& button = object.Add<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    // The answer is compared as text, so key order and number format count as well as the values.
    std::string Ask(const std::string& line) { return driver.Run(line).dump(); }

    // The mini game's scene keeps nothing across scenes, so the test scene stands alone.
    Driver driver{{.scene = "ColourMatch"}};
    // These pointers own nothing: the builder sets them, and they go stale when the scene is
    // replaced until it has run again.
    Button* play = nullptr;
    Object* curtain = nullptr;
    Joystick* stick = nullptr;
    Starter* starter = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(Playing, AnswersEachCommandInItsExactForm) {
    // The exchanges run in order on one scene. The crate is 2 deep and centred at z = 10, so the
    // ray from the origin meets its face at 9; moved to x = 3 it spans 2 to 4, and the same ray
    // misses. Play is 200 by 80 around the screen centre (640, 360), which gives the rect 540, 320
    // to 740, 400.
    const std::pair<const char*, const char*> exchanges[] = {
        {"state", R"({"ok":true,"log":[],"scene":"Test","time":0.0,"objects":8})"},
        {"wait 0.5", R"({"ok":true,"log":[]})"},
        {"get Crate",
         R"({"ok":true,"log":[],"active":true,"pos":[0.0,0.0,10.0],"euler":[0.0,0.0,0.0],)"
         R"("scale":[1.0,1.0,1.0]})"},
        {"ray 0 0 0 0 0 1",
         R"({"ok":true,"log":[],"hits":[{"name":"Crate","point":[0.0,0.0,9.0],"distance":9.0}]})"},
        {"place Crate 3 0 10 90", R"({"ok":true,"log":[]})"},
        {"get Crate",
         R"({"ok":true,"log":[],"active":true,"pos":[3.0,0.0,10.0],"euler":[0.0,90.0,0.0],)"
         R"("scale":[1.0,1.0,1.0]})"},
        {"ray 0 0 0 0 0 1", R"({"ok":true,"log":[],"hits":[]})"},
        {"get Menu/Play",
         R"({"ok":true,"log":[],"active":true,"pos":[0.0,0.0,0.0],"euler":[0.0,0.0,0.0],)"
         R"("scale":[1.0,1.0,1.0],"screen":[640.0,360.0],"rect":[540.0,320.0,740.0,400.0],)"
         R"("colour":[1.0,1.0,1.0,1.0]})"},
        {"until Curtain 0.1", R"({"ok":false,"error":"'Curtain' was not active within 0.1 s",)"
                              R"("log":[]})"},
        {"jump", R"({"ok":false,"error":"unknown command 'jump'","log":[]})"},
        {"wait soon", R"({"ok":false,"error":"'soon' is not a number","log":[]})"},
        {"shot out.png", R"({"ok":false,"error":"shot needs --render","log":[]})"},
    };
    for (const auto& [command, answer] : exchanges) EXPECT_EQ(Ask(command), answer) << command;
    // The last four exchanges are refused, and the driver remembers that a command failed.
    EXPECT_TRUE(driver.AnyFailed());
}

TEST_F(Playing, TapsGoThroughThePointerPathAndOnlyWhereATapWouldReach) {
    // Away is missing because its centre lies at 640 + 5000 = 5640, off the screen, and Curtain
    // because it is inactive.
    EXPECT_EQ(Ask("buttons"), R"({"ok":true,"log":[],"buttons":["Menu/Play"]})");
    EXPECT_EQ(Ask("tap Play"), R"({"ok":true,"log":[]})");
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    EXPECT_EQ(
        Ask("tap Away"),
        R"({"ok":false,"error":"cannot tap 'Away': it is off screen, at 5640 360","log":[]})");
    EXPECT_EQ(Ask("tap Curtain"),
              R"({"ok":false,"error":"cannot tap 'Curtain': it is inactive","log":[]})");
    curtain->SetActive(true);
    EXPECT_EQ(Ask("tap Play"),
              R"({"ok":false,"error":"cannot tap 'Play': it is covered by Menu/Curtain",)"
              R"("log":[]})");
    EXPECT_EQ(Ask("buttons"), R"({"ok":true,"log":[],"buttons":["Menu/Curtain"]})");
    curtain->SetActive(false);
    play->interactable = false;
    EXPECT_EQ(Ask("buttons"), R"({"ok":true,"log":[],"buttons":[]})");
    // Still the one click from the first tap: none of the refused taps reached a button.
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(Playing, TheStickIsHeldByAFingerOfItsOwn) {
    EXPECT_EQ(Ask("stick 1 0"), R"({"ok":true,"log":[]})");
    EXPECT_TRUE(stick->Held());
    EXPECT_NEAR(stick->Direction().x, 1, 0.01);
    // No release comes between the two stick commands, so this one moves a stick that is already
    // held.
    Ask("stick 0 -0.5");
    EXPECT_NEAR(stick->Direction().y, -0.5, 0.01);
    // A tap meanwhile leaves the stick where it is.
    Ask("tap Play");
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(stick->Held());
    // A zero direction lets go of the stick.
    Ask("stick 0 0");
    EXPECT_FALSE(stick->Held());
    EXPECT_FALSE(driver.AnyFailed());
}

TEST_F(Playing, UntilAnswersOnceTheStartStepsOfANewSceneHaveRun) {
    // The scene is built and no frame has run yet: the crate is active but not started.
    EXPECT_EQ(Ask("until Crate"), R"({"ok":true,"log":[],"seconds":0.0167})");
    EXPECT_EQ(starter->starts, 1);
    // The crate has already started, so the answer comes without another frame.
    EXPECT_EQ(Ask("until Crate"), R"({"ok":true,"log":[],"seconds":0.0})");

    // The frame that replaces the scene ends with the new crate unstarted; the next starts it.
    driver.GetWorld().LoadScene("Test");
    EXPECT_EQ(Ask("wait 0"), R"({"ok":true,"log":[]})");
    // `starter` now points to the new crate, whose count begins at 0; the old one had reached 1.
    EXPECT_EQ(starter->starts, 0);
    EXPECT_EQ(Ask("until Crate"), R"({"ok":true,"log":[],"seconds":0.0167})");
    EXPECT_EQ(starter->starts, 1);
    EXPECT_FALSE(driver.AnyFailed());
}

TEST(Driver, ShutsDownAsTheGameDoes) {
    std::filesystem::path temporary;
    const auto kept = std::filesystem::temp_directory_path() / "veilskin-driver-data";
    // Clears what an interrupted run may have left, so that the value read at the end can only
    // come from this one.
    std::filesystem::remove_all(kept);
    {
        Driver fresh{{}};
        // Copied out because the path is needed after the driver is gone; the inner scope ends the
        // driver before the folder is looked for.
        temporary = fresh.DataFolder();
        EXPECT_TRUE(std::filesystem::is_directory(temporary));
    }
    EXPECT_FALSE(std::filesystem::exists(temporary));
    {
        Driver driver{{.dataFolder = kept}};
        driver.GetWorld().Use<PlainPrefs>().SetInt("SelectedLevel", 2);
    }
    // Read through a separate store after the driver's end, so the value must have reached the
    // disk, and a folder named by the caller must outlast the driver.
    EXPECT_EQ(PlainPrefs(kept).GetInt("SelectedLevel"), 2);
    std::filesystem::remove_all(kept);
}

}  // namespace
}  // namespace veil::playtest
