#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Driver.h"
#include "Road.h"
#include "game/common/GameData.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#ifndef VEILSKIN_BAKED_ASSETS
#define VEILSKIN_BAKED_ASSETS "assets"
#endif

namespace veil::soak {
namespace {

constexpr const char* Folder = "<folder>";  ///< Contents that make a folder in the file's place.
constexpr const char* Half = "<half>";      ///< The first half of the baked file, as a cut copy.

/// A data folder, and an asset folder that is the baked one with some files replaced.
class Damage : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test->name();
        std::ranges::replace(name, '/', '-');
        root = std::filesystem::temp_directory_path() /
               fmt::format("veilskin-damage-{}-{}", getpid(), name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path Data() const { return root / "data"; }

    static void Put(const std::filesystem::path& file, const std::string& contents) {
        std::filesystem::create_directories(file.parent_path());
        if (contents == Folder) {
            std::filesystem::create_directories(file / "inside");
        } else {
            std::ofstream(file, std::ios::binary) << contents;
        }
    }

    /// The baked assets, each file a link to its original but those given.
    std::filesystem::path Assets(const std::map<std::string, std::string>& replaced) {
        const std::filesystem::path baked = VEILSKIN_BAKED_ASSETS;
        const std::filesystem::path mirror = root / "assets";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(baked)) {
            const std::filesystem::path relative = entry.path().lexically_relative(baked);
            if (entry.is_directory()) {
                std::filesystem::create_directories(mirror / relative);
            } else if (!replaced.contains(relative.string())) {
                std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                                mirror / relative);
            }
        }
        for (const auto& [relative, contents] : replaced) {
            if (contents == Half) {
                const std::string whole = ReadFile(baked / relative).value_or("");
                Put(mirror / relative, whole.substr(0, whole.size() / 2));
            } else {
                Put(mirror / relative, contents);
            }
        }
        return mirror;
    }

    /// From start-up to home, the first seconds of a round in the room, and home again; the
    /// log lines of it all. A failure to get there is the test's failure.
    std::string Play(playtest::Driver& driver, int room = 0) {
        std::string log;
        const playtest::Json state = driver.Run("state");
        for (const auto& line : state["log"]) log += line.get<std::string>() + '\n';
        // The road's own commands would take the lines for themselves.
        Log::Capture capture;
        try {
            ReachHome(driver);
            SelectRoom(room);
            StartRound(driver, false);
            driver.GetWorld().Run(5);
            GoHome(driver);
            StartRound(driver, true);
            driver.GetWorld().Run(3);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
        }
        for (const std::string& line : capture.Take()) log += line + '\n';
        if (HasFailure()) ADD_FAILURE() << "The log:\n" << log;
        return log;
    }

    std::filesystem::path root;
};

// A damaged save gives way to the copy from the save before it, and the game shows its coins.
TEST_F(Damage, ADamagedSaveGivesWayToItsLastGoodCopy) {
    for (const int coins : {777, 888}) {
        World world({.dataFolder = Data()});
        GameData::SetCoin(coins);
    }
    Put(Data() / "save.dat", "\x13\x37 not what the store wrote");

    playtest::Driver driver({.dataFolder = Data()});
    const std::string log = Play(driver);
    EXPECT_NE(log.find("save.dat is damaged and was moved to"), std::string::npos) << log;
    EXPECT_NE(log.find("the last good copy is used"), std::string::npos) << log;
    EXPECT_EQ(GameData::Coin(), 777);
    EXPECT_EQ(driver.Run("get HomeCanvas/CoinPanel/TxtCoin").value("text", ""), "777");
    EXPECT_TRUE(std::filesystem::exists(Data() / "save.dat.damaged"));
}

struct DataCase {
    const char* name;
    const char* file;
    std::string contents;
    const char* said;  ///< What the log must hold; empty when nothing need be said.
};

class DamagedData : public Damage, public testing::WithParamInterface<DataCase> {};

// Whatever lies in the data folder, the game plays from start-up into a round and home again,
// and says what it found damaged.
TEST_P(DamagedData, StillPlaysAndSaysWhatWasWrong) {
    const DataCase& damage = GetParam();
    Put(Data() / damage.file, damage.contents);
    playtest::Driver driver({.dataFolder = Data()});
    const std::string log = Play(driver);
    EXPECT_NE(log.find(damage.said), std::string::npos) << log;
    EXPECT_EQ(log.find("work failed"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedData,
    testing::Values(
        DataCase{"PlainStoreCutShort", "prefs.json", R"({"set_music": 1, "Selec)",
                 "prefs.json is damaged"},
        DataCase{"PlainStoreOutOfRange", "prefs.json",
                 R"({"set_quality": 99, "SelectedLevel": -5, "set_music": 7, "set_sound": -1,)"
                 R"( "SelectedCharacter": 42})",
                 ""},
        DataCase{"ObscuredStoreEmpty", "save.dat", "", "save.dat is damaged"},
        DataCase{"ObscuredStoreAFolder", "save.dat", Folder, "save.dat is damaged"},
        DataCase{"ServicesCutShort", "services.json", R"({"mediation": )",
                 "services.json is malformed"},
        DataCase{"ServicesOfTheWrongKind", "services.json",
                 R"({"mediation": {"loadDelay": "soon"}})", "services.json is malformed"},
        DataCase{"RemoteValuesCutShort", "remote_config.json", R"({"OnBanner": tr)",
                 "Fetch failed"},
        DataCase{"RemoteValuesOfTheWrongKind", "remote_config.json",
                 R"({"OnBanner": "maybe", "PercentClick": "lots", "TimeAdsStart": "-5",)"
                 R"( "Interdelay": "99999999999", "TypeAppOpen": 3.5, "LoadingShow": null})",
                 ""},
        DataCase{"EventLogAFolder", "events.jsonl", Folder, ""},
        DataCase{"NotificationsAFolder", "notifications.json", Folder, ""}),
    [](const testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

struct AssetCase {
    const char* name;
    const char* file;  ///< Under the asset folder.
    std::string contents;
    int room;  ///< The room to play in.
};

class DamagedAsset : public Damage, public testing::WithParamInterface<AssetCase> {};

// A damaged asset is named: in the one line that ends the game when the scene cannot be built
// without it, or in the log of a game that goes on without it.
TEST_P(DamagedAsset, IsNamedAndNothingElseBreaks) {
    const AssetCase& damage = GetParam();
    const std::filesystem::path assets = Assets({{damage.file, damage.contents}});
    const std::string name = std::filesystem::path(damage.file).filename().string();
    std::optional<playtest::Driver> driver;
    try {
        driver.emplace(playtest::Driver::Options{.dataFolder = Data(), .assetFolder = assets});
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        return;
    }
    const std::string log = Play(*driver, damage.room);
    EXPECT_NE(log.find(name), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedAsset,
    testing::Values(AssetCase{"RoomCutShort", "Rooms/Room2.glb", Half, 1},
                    AssetCase{"CharacterGarbage", "Characters/Vuzo.glb", "glTF? no", 0},
                    AssetCase{"BotCutShort", "Characters/Bot.glb", Half, 0},
                    AssetCase{"AnimatorGarbage", "Characters/Vuzo.animator.json", "{\"layers\": [",
                              0},
                    AssetCase{"SpriteGarbage", "Sprites/HomeSeek.png", "\x89PNG but no", 0},
                    AssetCase{"SpriteLayoutGarbage", "Sprites/ButtonGreen.json", "[[[", 0},
                    AssetCase{"SoundGarbage", "Sfx/Theme.wav", "RIFF....WAVEfmt ", 0},
                    AssetCase{"TemplateGarbage", "Templates/Bullet.json", "{\"parts\": 7", 0},
                    AssetCase{"AdSettingsGarbage", "AdConfig.json", "{{", 0}),
    [](const testing::TestParamInfo<AssetCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veil::soak
