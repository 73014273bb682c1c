// The match's controls on every shape of screen from 4:3 to 20:9 and up to 4K, in both roles and
// with every panel open: no control lies on another, and the paint panel stays readable on 4:3.
#include <gtest/gtest.h>

#include "Driver.h"
#include "Road.h"
#include "game/player/ClimbHold.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"

namespace veil::playtest {
namespace {

constexpr glm::ivec2 Sizes[] = {{1280, 720}, {2400, 1080}, {1024, 768}, {960, 720}, {3840, 2160}};

struct Control {
    std::string path;
    Rect rect;
};

bool Overlap(const Rect& a, const Rect& b) {
    // Half a pixel of slack, so that controls that merely touch pass.
    constexpr float slack = 0.5f;
    return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack &&
           b.min.y < a.max.y - slack;
}

class MatchLayout : public testing::Test {
protected:
    Json Ask(const std::string& line) {
        Json answer = driver.Run(line);
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
        return answer;
    }
    void ResizeTo(glm::ivec2 size) {
        driver.GetWorld().screenSize = size;
        Ask("wait 0.1");
    }
    Rect RectOf(const std::string& path) {
        const Json r = Ask("get " + path)["rect"];
        if (!r.is_array()) return {};
        return {{r[0].get<float>(), r[1].get<float>()}, {r[2].get<float>(), r[3].get<float>()}};
    }

    /// What a player takes for one control each: an open panel, whose buttons are its own parts,
    /// the joystick as drawn, and every other button of the match.
    std::vector<Control> Controls() {
        std::vector<Control> found;
        std::vector<std::string> panels;
        for (const char* name : {"PickerPanel", "PosePanel"}) {
            if (Object* panel = FindActive(name)) panels.push_back(panel->Path());
        }
        for (const std::string& panel : panels) found.push_back({panel, RectOf(panel)});
        if (Object* stick = FindActive("Joystick")) {
            found.push_back({stick->Path() + "/Base", RectOf(stick->Path() + "/Base")});
        }
        std::vector<Object*> buttons;
        for (Button* button : FindComponents<Button>()) {
            if (button->interactable) buttons.push_back(&button->Owner());
        }
        for (ClimbHold* hold : FindComponents<ClimbHold>()) buttons.push_back(&hold->Owner());
        for (Object* button : buttons) {
            const std::string path = button->Path();
            const bool part = std::ranges::any_of(
                panels, [&](const std::string& panel) { return path.starts_with(panel + "/"); });
            if (!part && path.find("/InGameHideCanvas/") != std::string::npos) {
                found.push_back({path, RectOf(path)});
            }
        }
        return found;
    }

    /// At every size, no two controls overlap; returns the paint panel's share of the screen's
    /// height at each size, or 0 where it is closed.
    std::vector<float> ExpectApart(const std::vector<std::string>& expected) {
        std::vector<float> shares;
        for (const glm::ivec2& size : Sizes) {
            ResizeTo(size);
            SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
            const std::vector<Control> controls = Controls();
            for (const std::string& name : expected) {
                EXPECT_TRUE(std::ranges::any_of(
                    controls, [&](const Control& c) { return c.path.ends_with("/" + name); }))
                    << name << " is not among the controls";
            }
            for (std::size_t i = 0; i < controls.size(); ++i) {
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    EXPECT_FALSE(Overlap(controls[i].rect, controls[j].rect))
                        << controls[i].path << " lies on " << controls[j].path;
                }
            }
            const Object* panel = FindActive("PickerPanel");
            shares.push_back(panel ? RectOf(panel->Path()).Size().y / size.y : 0);
        }
        ResizeTo(Sizes[0]);
        return shares;
    }

    // A seed whose hiders leave the door behind the spawn free to climb.
    Driver driver{{.seed = 6, .scene = "SampleScene"}};
};

TEST_F(MatchLayout, NoControlLiesOnAnotherAtAnySizeAndThePaintPanelReadsOn4By3) {
    for (const char* line : IntoAHidingMatch) Ask(line);
    Ask("until Joystick 30");
    // Back to the wall behind the spawn, where the climb buttons come up.
    Ask("stick 0 -1");
    Ask("wait 2.5");
    Ask("stick 0 0");
    Ask("until ClimbUp 1");
    Ask("tap Btn_XoayNhanVat");
    Ask("tap PaintGateButton");
    Ask("tap Btn_DoiDang");
    const std::vector<float> shares =
        ExpectApart({"PickerPanel", "PosePanel", "ButtonRotationLeft", "ButtonRotationRight",
                     "ButtonCamera", "ClimbUp", "ClimbDown", "Button Start", "BtnSettings"});
    // The first size is 16:9; the third and fourth are 4:3.
    ASSERT_GT(shares[0], 0.3f);
    for (const std::size_t narrow : {2, 3}) {
        EXPECT_GE(shares[narrow], 0.9f * shares[0])
            << "the paint panel at " << Sizes[narrow].x << "x" << Sizes[narrow].y;
    }

    Ask("tap MatchButtonsCanvas/BtnSettings");
    Ask("tap SettingsCanvas/Popup/HomeBtn");
    Ask("until HomeCanvas/BtnSeek 5");
    for (const char* line : IntoASeekingMatch) Ask(line);
    Ask("until FireBtn 30");
    ExpectApart({"FireBtn", "Jump", "btnnam", "Joystick/Base", "BtnSettings"});
    EXPECT_FALSE(driver.AnyFailed());
}

}  // namespace
}  // namespace veil::playtest
