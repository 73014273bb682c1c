/*
 * Checks the event log, the local service settings and the ad card through real worlds. The log
 * and settings tests each give their world a data folder on disk, then compare what is read back
 * with what was written or planted there. The ad tests need no folder: they step a world's clock
 * and count callbacks in local variables that the card's lambdas hold by reference. Where a
 * settings file is needed, it is written before the world is made, and the log is read straight
 * from its file rather than through the class that wrote it.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "services/AdScreen.h"
#include "services/EventLog.h"
#include "services/LocalSettings.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace veil {
namespace {

namespace fs = std::filesystem;

// Declare it before the World that uses it: locals are destroyed in reverse order, so the files go
// only after the world has. The path carries the running test's name, which keeps tests apart but
// means a Folder can be made only inside a test, since current_test_info() is null elsewhere.
struct Folder {
    fs::path path = fs::temp_directory_path() /
                    fmt::format("veilskin-services-{}",
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        // Clears what a run that ended without its destructor may have left; an old log would add
        // records to the ones counted on here.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

World::Settings InFolder(const Folder& folder) {
    World::Settings settings;
    settings.dataFolder = folder.path;
    return settings;
}

TEST(EventLog, KeepsTheNewestRecordsWithinItsBound) {
    Folder folder;
    World world(InFolder(folder));
    EventLog& events = world.Use<EventLog>();
    events.maxBytes = 2000;
    // Each record takes about 45 bytes with its newline, so 300 of them come to over 13,000 and
    // the bound of 2000 must drop old ones many times.
    for (int i = 0; i < 300; ++i) events.Append("tick", {{"n", std::int64_t{i}}, {"at", 0.5}});

    const std::string file = ReadFile(folder.path / EventLog::FileName).value();
    EXPECT_LE(file.size(), events.maxBytes);
    // A lower limit too, so that trimming cannot pass by throwing nearly everything away.
    EXPECT_GT(file.size(), events.maxBytes / 3);
    std::istringstream lines(file);
    std::string line, last;
    while (std::getline(lines, line)) {
        // parse throws on a partial record, so a cut in the middle of a line fails the test.
        const auto record = nlohmann::json::parse(line);
        EXPECT_EQ(record["event"], "tick");
        last = line;
    }
    // Compared as text, which also fixes the order of the parameters: "n" stays before "at", as
    // appended, not sorted by name.
    EXPECT_EQ(last, R"({"event":"tick","params":{"n":299,"at":0.5}})");
    // The count covers dropped records as well: fewer than 50 lines fit in the file.
    EXPECT_EQ(events.Count("tick"), 300);
}

TEST(EventLog, ATextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    Folder folder;
    World world(InFolder(folder));
    // The byte 0xFF never occurs in UTF-8, and nlohmann's dump throws on such text by default.
    world.Use<EventLog>().Append("ad_impression", {{"currency", std::string("US\xff")}});
    const auto record = nlohmann::json::parse(ReadFile(folder.path / EventLog::FileName).value());
    EXPECT_EQ(record["params"]["currency"], "US\uFFFD");
}

TEST(EventLog, AppendsToWhatAnEarlierRunWrote) {
    Folder folder;
    // The temporary stream closes at the end of this statement, so the old record is on disk
    // before the world exists.
    std::ofstream(folder.path / EventLog::FileName) << R"({"event":"old","params":{}})" << '\n';
    World world(InFolder(folder));
    world.Use<EventLog>().Append("new");
    EXPECT_EQ(ReadFile(folder.path / EventLog::FileName).value(),
              "{\"event\":\"old\",\"params\":{}}\n{\"event\":\"new\",\"params\":{}}\n");
}

TEST(LocalSettings, MalformedFilesGiveAWarningAndTheDefaults) {
    // The first text is not JSON at all; the others parse, but hold a value of the wrong type at
    // the top, in a field or in a nested field.
    for (const char* text : {"{", "[]", R"({"apiLevel": "high"})", R"({"mediation": []})",
                             R"({"network": {"noFill": "all"}})"}) {
        SCOPED_TRACE(text);
        Folder folder;
        std::ofstream(folder.path / LocalServiceSettings::FileName) << text;
        World world(InFolder(folder));
        Log::Capture log;
        EXPECT_EQ(LocalSettings().apiLevel, 34);
        EXPECT_TRUE(LocalSettings().network.Fills("interstitial"));
        // Settings were asked for twice above, yet the warning comes once.
        EXPECT_EQ(log.Count("warning: services.json is malformed"), 1);
    }
}

TEST(LocalSettings, ReadsTheBehaviourOfEachService) {
    Folder folder;
    std::ofstream(folder.path / LocalServiceSettings::FileName) << R"({
        "mediation": {"noFill": ["rewarded"], "revenue": 0.5},
        "network": {"failShow": ["all"]},
        "apiLevel": 32, "update": {"available": true, "download": "cancelled"}})";
    World world(InFolder(folder));
    const LocalBehaviour& behaviour = LocalSettings();
    EXPECT_FALSE(behaviour.mediation.Fills("rewarded"));
    EXPECT_TRUE(behaviour.mediation.Fills("interstitial"));
    EXPECT_EQ(behaviour.mediation.revenue, 0.5);
    // "all" covers every kind of ad, so appOpen fails without being named.
    EXPECT_FALSE(behaviour.network.Shows("appOpen"));
    EXPECT_EQ(behaviour.apiLevel, 32);
    EXPECT_TRUE(behaviour.update.available);
    EXPECT_EQ(behaviour.update.download, "cancelled");
}

TEST(AdScreen, HoldsTheGameWhileACardIsUpAndPaysARewardOnce) {
    World world;
    AdScreen& screen = world.Use<AdScreen>();
    int rewards = 0, closes = 0;
    const auto card = [&](bool rewarded) {
        return AdScreen::Card{
            .rewarded = rewarded, .onReward = [&] { ++rewards; }, .onClose = [&] { ++closes; }};
    };

    ASSERT_TRUE(screen.Show(card(true)));
    EXPECT_FALSE(screen.Show(card(false))) << "one card at a time";
    EXPECT_TRUE(world.Paused());
    // The card's own time runs on while the world is paused. This stops 0.1 seconds short of the
    // reward, and the next run ends 0.1 past it.
    world.Run(AdScreen::RewardSeconds - 0.1f);
    EXPECT_EQ(rewards, 0);
    world.Run(0.2f);
    EXPECT_TRUE(screen.RewardEarned());
    world.Run(5);
    EXPECT_EQ(rewards, 1);
    screen.Close();
    // Both cards share this counter, so it also shows that the refused card's onClose was not
    // called.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(world.Paused());

    // A card shown over a paused game leaves it paused.
    world.SetPaused(true);
    ASSERT_TRUE(screen.Show(card(true)));
    world.Run(1);
    screen.Close();
    EXPECT_EQ(rewards, 1) << "closed early";
    EXPECT_TRUE(world.Paused());
}

/// Presses and releases at the centre of an element, through the real pointer path.
void Tap(World& world, const char* name) {
    // A failed assertion here leaves only this function; the calling test goes on.
    Object* object = FindActive(name);
    ASSERT_TRUE(object) << name;
    const Vec2 point = object->Get<RectTransform>()->ScreenRect().Center();
    world.Use<Input>().PointerDown(1, point);
    world.Step(1.0f / 60);
    world.Use<Input>().PointerUp(1);
    world.Step(1.0f / 60);
}

TEST(AdScreen, TheCardTakesEveryTouchUntilItsCloseButton) {
    World world;
    world.Use<EventSystem>();
    Object& game = Object::Create("GameCanvas");
    game.Add<Canvas>().sortingOrder = 50;
    game.Add<GraphicRaycaster>();
    Object& under = Object::Create("UnderButton", &game);
    // Stretched over its whole canvas, the button lies under any point touched, so a click missing
    // from gameClicks was taken by something above it.
    under.Add<RectTransform>().Stretch();
    under.Add<Image>();
    int gameClicks = 0;
    under.Add<Button>().onClick.AddListener([&] { ++gameClicks; });

    AdScreen& screen = world.Use<AdScreen>();
    int closes = 0;
    screen.Show({.network = "Mediation", .rewarded = true, .onClose = [&] { ++closes; }});
    world.Step(1.0f / 60);
    Tap(world, "UnderButton");
    EXPECT_EQ(gameClicks, 0);
    EXPECT_FALSE(FindActive("AdRewardEarned"));
    EXPECT_EQ(FindActive("Countdown")->Get<Text>()->text, "Reward in 3");

    world.Run(AdScreen::RewardSeconds);
    EXPECT_TRUE(FindActive("AdRewardEarned"));
    Tap(world, "AdClose");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(FindActive("AdCard"));
    Tap(world, "UnderButton");
    EXPECT_EQ(gameClicks, 1);

    // The banner lets touches through.
    screen.SetVisible(AdScreen::Slot::Banner, true);
    world.Use<Input>().PointerDown(
        1, FindActive("AdBanner")->Get<RectTransform>()->ScreenRect().Center());
    world.Step(1.0f / 60);
    world.Use<Input>().PointerUp(1);
    world.Step(1.0f / 60);
    EXPECT_EQ(gameClicks, 2);
}

}  // namespace
}  // namespace veil
