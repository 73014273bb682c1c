// The settings' graphics levels reach the picture: each step up draws a sharper match.
#include "Road.h"
#include "engine/render/Graphics.h"

namespace veil::playtest {
namespace {

/// How much neighbouring pixels differ, on average over the picture's grey levels: a picture
/// drawn smaller and scaled up, or with coarser textures, has less of it.
double Sharpness(const Picture& picture) {
    const auto grey = [&](int x, int y) {
        const Color32 c = picture.At(x, y);
        return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    };
    double sum = 0;
    for (int y = 0; y + 1 < picture.height; ++y) {
        for (int x = 0; x + 1 < picture.width; ++x) {
            sum += std::abs(grey(x + 1, y) - grey(x, y)) + std::abs(grey(x, y + 1) - grey(x, y));
        }
    }
    return sum / (double(picture.width - 1) * (picture.height - 1));
}

class GraphicsLevels : public Screen, public Road {
protected:
    GraphicsLevels() : Screen(glm::ivec2{1280, 720}), Road({}, Drawing()) {}
    void SetUp() override {
        if (!context) GTEST_SKIP() << "no GLES context here";
    }
    /// One step of the settings' stepper; the level it shows.
    std::string Step() {
        Tap("MatchButtonsCanvas/BtnSettings");
        Tap("SettingsCanvas/Popup/GfxNext");
        const std::string level = Ask("get SettingsCanvas/Popup/GfxValue")["text"];
        Tap("SettingsCanvas/Popup/CloseBtn");
        return level;
    }
    Picture Draw() {
        Graphics& graphics = Use<Graphics>();
        graphics.DrawNow();
        const glm::ivec2 size = driver->GetWorld().screenSize;
        return graphics.ReadPixels({0, 0, size.x, size.y});
    }
};

TEST_F(GraphicsLevels, EachStepUpDrawsTheSameMatchSharper) {
    Launch();
    EnterMatch("BtnSeek");
    ASSERT_FALSE(HasFatalFailure());
    // The first start is at Medium; two steps go round by High to Low.
    ASSERT_EQ(Step(), "High");
    const double high = Sharpness(Draw());
    ASSERT_EQ(Step(), "Low");
    const double low = Sharpness(Draw());
    ASSERT_EQ(Step(), "Medium");
    const double medium = Sharpness(Draw());
    EXPECT_GT(medium, low * 1.03);
    EXPECT_GT(high, medium * 1.03);
}

}  // namespace
}  // namespace veil::playtest
