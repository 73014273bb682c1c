// The animation test scene: the overlay's buttons, tapped as a developer would, switch the
// character's pose one at a time and light the button of the pose that is on.
#include <gtest/gtest.h>

#include "Driver.h"

namespace veil::playtest {
namespace {

class AnimTestScene : public testing::Test {
protected:
    Json Ask(const std::string& line) {
        Json answer = driver.Run(line);
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
        return answer;
    }

    int Pose() { return Ask("get Player")["pose"].get<int>(); }
    float Green(int pose) {
        return Ask(fmt::format("get \"AnimTesterCanvas/Btn_Pose {}\"", pose))["colour"][1]
            .get<float>();
    }

    Driver driver{{.scene = "AnimationTest"}};
};

TEST_F(AnimTestScene, PoseButtonsSwitchTheCharactersPoseAndLightTheOneThatIsOn) {
    Ask("wait 0.2");
    EXPECT_EQ(Ask("get AnimTesterCanvas/Header")["text"], "ANIM TEST");
    EXPECT_EQ(Pose(), 0);

    Ask("tap \"Btn_Pose 3\"");
    EXPECT_EQ(Pose(), 3);
    EXPECT_FLOAT_EQ(Green(3), 0.62f) << "the button of the pose that is on is green";
    EXPECT_FLOAT_EQ(Green(1), 0.2f);

    Ask("tap \"Btn_Pose 1\"");
    EXPECT_EQ(Pose(), 1);
    EXPECT_FLOAT_EQ(Green(3), 0.2f) << "the light moves with the pose";
    EXPECT_FLOAT_EQ(Green(1), 0.62f);

    Ask("tap \"Btn_Pose 1\"");
    EXPECT_EQ(Pose(), 0) << "the same button again switches it off";
    EXPECT_FLOAT_EQ(Green(1), 0.2f);

    // The two gun animations fire by their own buttons and leave the pose alone.
    Ask("tap Btn_Attack");
    Ask("tap \"Btn_Gun Walk\"");
    Ask("wait 0.5");
    EXPECT_EQ(Pose(), 0);
    EXPECT_FALSE(driver.AnyFailed());
}

}  // namespace
}  // namespace veil::playtest
