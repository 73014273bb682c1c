// The screens after the window is resized, as a player drags its edge: every control of the screen
// in front stays whole on screen and takes a tap.
#include <set>

#include "Road.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace veil::playtest {
namespace {

class Resize : public Road {
protected:
    void ResizeTo(glm::ivec2 size) {
        driver->GetWorld().screenSize = size;
        Ask("wait 0.1");
    }
    /// Every running button under `canvas` lies on screen and a tap at its centre reaches it.
    void ExpectWhole(const std::string& canvas) {
        const glm::ivec2 size = driver->GetWorld().screenSize;
        std::set<std::string> reachable;
        const Json listed = Ask("buttons");
        for (const auto& path : listed["buttons"]) reachable.insert(path.get<std::string>());
        int seen = 0;
        for (Button* button : FindComponents<Button>()) {
            const std::string path = button->Owner().Path();
            if (!button->Running() || !button->interactable ||
                path.find("/" + canvas + "/") == std::string::npos) {
                continue;
            }
            ++seen;
            const Rect rect = button->Owner().Get<RectTransform>()->ScreenRect();
            EXPECT_TRUE(rect.min.x >= -1 && rect.min.y >= -1 && rect.max.x <= size.x + 1 &&
                        rect.max.y <= size.y + 1)
                << path << " is cut by the edge at " << size.x << "x" << size.y;
            EXPECT_TRUE(reachable.contains(path))
                << path << " takes no tap at " << size.x << "x" << size.y;
        }
        EXPECT_GT(seen, 0) << canvas << " shows no control";
    }
};

TEST_F(Resize, EveryScreenKeepsItsControlsWholeAndReachableAfterEachResize) {
    Launch();
    for (const glm::ivec2& size : {glm::ivec2{2400, 1080}, {1024, 768}, {3840, 2160}}) {
        ResizeTo(size);
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        ExpectWhole("HomeCanvas");
        Tap("HomeCanvas/BtnSettings");
        ExpectWhole("SettingsCanvas");
        Tap("SettingsCanvas/Popup/CloseBtn");
        Tap("HomeCanvas/BtnRate");
        ExpectWhole("RateCanvas");
        Tap("RateCanvas/Panel/ButtonLate");

        Tap("HomeCanvas/BtnSeek");
        ExpectWhole("SelectPlayerCanvas");
        Tap("SelectPlayerCanvas/ButtonPlay");
        ASSERT_TRUE(Until([] { return Active("MapCanvas"); }, 5));
        ExpectWhole("MapCanvas");
        Tap("MapCanvas/ButtonPlay");
        ASSERT_TRUE(Until([] { return Active("Joystick"); }, 20));
        ExpectWhole("InGameHideCanvas");
        Tap("MatchButtonsCanvas/BtnSettings");
        ExpectWhole("SettingsCanvas");
        Tap("SettingsCanvas/Popup/HomeBtn");
        ASSERT_TRUE(Until([] { return Active("HomeCanvas"); }, 5));
    }
    // A result, then its pop-up resized under it.
    EnterMatch("BtnSeek");
    const std::string result = PlayToResult();
    ASSERT_FALSE(result.empty());
    ExpectWhole(result);
    ResizeTo({1280, 720});
    ExpectWhole(result);
}

}  // namespace
}  // namespace veil::playtest
