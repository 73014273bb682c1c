// The device helpers of the game's utilities: online or not, the clock kept as text, and
// coloured label text.
#include <gtest/gtest.h>

#include "game/common/UtilGame.h"
#include "services/DeviceStatus.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace veil {
namespace {

using namespace std::chrono;

// A device whose connection the test can change between calls. The screen answers are fixed at
// zero and empty, as no test here depends on them.
struct FixedDevice : DeviceStatus {
    Reachability reachability = Reachability::ViaLocalAreaNetwork;

    Reachability InternetReachability() const override { return reachability; }
    float ScreenDpi() const override { return 0; }
    Rect SafeArea() const override { return {}; }
};

TEST(UtilGame, TellsWhetherTheDeviceIsOnlineAndSaysSoWhenItIsNot) {
    using Reach = DeviceStatus::Reachability;
    World world;
    // Registered under the base type that the helpers ask for, but returned as the concrete one so
    // that the loop can alter its field.
    auto& device = world.Provide<DeviceStatus, FixedDevice>();
    for (const Reach reach :
         {Reach::ViaLocalAreaNetwork, Reach::ViaCarrierDataNetwork, Reach::NotReachable}) {
        SCOPED_TRACE(static_cast<int>(reach));
        device.reachability = reach;
        // A new capture for each case keeps the message of one connection state out of the next.
        Log::Capture log;
        const bool online = reach != Reach::NotReachable;
        EXPECT_EQ(UtilGame::IsInternetAvailable(), online);
        EXPECT_TRUE(log.Lines().empty()) << "the plain test says nothing";
        EXPECT_EQ(UtilGame::CheckInternetConnection(), online);
        EXPECT_EQ(log.Lines(), online
                                   ? std::vector<std::string>{}
                                   : std::vector<std::string>{"Error. Check internet connection!"});
    }
}

TEST(UtilGame, KeepsTheDevicesTimeAsTextAndReadsOnlyThatFormBack) {
    auto clock = std::make_shared<FrameClock>();
    // Two seconds before the end of a leap day, so the text must carry 29 February and the last
    // second before midnight.
    clock->start = local_days{year{2024} / 2 / 29} + hours{23} + minutes{59} + seconds{58};
    World world({.clock = clock});
    world.Run(1.5f);
    const local_seconds now = UtilGame::DateTimeNow();
    // The clock stands at 23:59:59.5, and the fraction is cut off rather than rounded up into 1
    // March.
    EXPECT_EQ(now, clock->start + seconds{1});
    EXPECT_EQ(UtilGame::DateTimeToString(now), "2024-02-29 23:59:59");
    EXPECT_EQ(UtilGame::StringToDateTime("2024-02-29 23:59:59"), now);
    EXPECT_EQ(UtilGame::StringToDateTime("0000-01-01 00:00:00"), local_days{year{0} / 1 / 1});

    // Covers days that their month lacks, a month, hour, minute and second just past their range,
    // a missing leading zero, a wrong separator, a sign or letter among the digits, a trailing
    // space and empty text. All give no value instead of the nearest valid time.
    for (const char* text : {"2023-02-29 12:00:00", "2024-13-01 12:00:00", "2024-04-31 12:00:00",
                             "2024-01-01 24:00:00", "2024-01-01 12:60:00", "2024-01-01 12:00:60",
                             "2024-1-01 12:00:00", "2024-01-01T12:00:00", "+024-01-01 12:00:00",
                             "2024-01-01 12:00:00 ", "2024-01-01 12:0a:00", ""}) {
        EXPECT_EQ(UtilGame::StringToDateTime(text), std::nullopt) << text;
    }
}

TEST(UtilGame, ColouredTextDrawsInItsColourOnALabel) {
    World world({.screenSize = {1920, 1080}});
    auto& canvas = Object::Create("Canvas").Add<Canvas>();
    Object& label = Object::Create("Label", &canvas.Owner());
    label.Add<RectTransform>().sizeDelta = {600, 100};
    Text& text = label.Add<Text>();
    text.fontSize = 30;
    text.color = Colors::White;

    // The bytes 63, 197 and 34 are 3F, C5 and 22 in hex; full opacity adds no alpha digits.
    const std::string green = UtilGame::ColorText("12", Color::FromBytes({63, 197, 34, 255}));
    EXPECT_EQ(green, "<color=#3FC522>12</color>");
    // The translucent red has to keep its alpha through the tag: 0.5 of 255 comes out as 128 in
    // the drawn vertices.
    text.text = green + "/" + UtilGame::ColorText("8", {1, 0, 0, 0.5f});
    const DrawList& list = canvas.Draw();
    std::vector<Color32> glyphs;
    // Each glyph takes six vertices, two triangles, so the first of every six gives its colour.
    // The tags draw nothing, leaving the four glyphs 1, 2, / and 8.
    for (std::size_t i = 0; i < list.vertices.size(); i += 6)
        glyphs.push_back(list.vertices[i].color);
    const Color32 g{63, 197, 34, 255}, white{255, 255, 255, 255}, red{255, 0, 0, 128};
    EXPECT_EQ(glyphs, (std::vector<Color32>{g, g, white, red}));
}

}  // namespace
}  // namespace veil
