// The hiding player climbs the living room's wall by the two hold buttons, hangs there, and comes
// back down to the floor; scouting hides the buttons.
#include <gtest/gtest.h>

#include "Driver.h"
#include "Road.h"
#include "game/common/PlayerRef.h"
#include "game/player/WallClimber.h"
#include "engine/scene/Find.h"

namespace veil::playtest {
namespace {

constexpr int HoldFinger = 5;

class Climb : public testing::Test {
protected:
    Json Ask(const std::string& line) {
        Json answer = driver.Run(line);
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
        return answer;
    }

    /// Holds a button down for `seconds`, as a thumb on it would.
    void Hold(const std::string& button, float seconds) {
        const Json at = Ask("get " + button)["screen"];
        Ask(fmt::format("down {} {} {}", HoldFinger, at[0].get<float>(), at[1].get<float>()));
        Ask(fmt::format("wait {}", seconds));
        Ask(fmt::format("up {}", HoldFinger));
    }

    float Height() { return PlayerRef::Resolve("Player")->Position().y; }

    // A seed whose hiders leave the door behind the spawn free to climb.
    Driver driver{{.seed = 6, .scene = "SampleScene"}};
};

TEST_F(Climb, UpTheWallByTheButtonsAndDownAgain) {
    for (const char* line : IntoAHidingMatch) Ask(line);
    Ask("until Joystick 30");
    auto* climber = FindComponent<WallClimber>();
    ASSERT_NE(climber, nullptr);
    const float floor = Height();

    // Back to the wall behind the spawn, where the climb buttons come up.
    Ask("stick 0 -1");
    Ask("wait 2.5");
    Ask("stick 0 0");
    Ask("until ClimbUp 1");

    Hold("ClimbUp", 1.5f);
    EXPECT_TRUE(climber->IsOnWall());
    EXPECT_NEAR(Height(), floor + 8 * 1.5f, 1.0f) << "8 units a second up the wall";
    const float hanging = Height();
    Ask("wait 0.5");
    EXPECT_FLOAT_EQ(Height(), hanging) << "it hangs still with no button held";

    Ask("tap ButtonCamera");
    EXPECT_FALSE(FindActive("ClimbUp")) << "scouting hides the climb buttons";
    EXPECT_TRUE(climber->IsOnWall()) << "and leaves the climber where it is";
    Ask("tap ButtonCamera");
    Ask("wait 0.1");

    Hold("ClimbDown", 2.5f);
    EXPECT_FALSE(climber->IsOnWall());
    EXPECT_NEAR(Height(), floor, 0.3f) << "back on the floor";
    EXPECT_FALSE(driver.AnyFailed());
}

}  // namespace
}  // namespace veil::playtest
