/*
 * Checks what the game's saved values are called in the store and that they outlive the World that
 * wrote them. GameData is tested through two worlds sharing one data folder, and UtilGame by
 * reading its writes back both through the store and through its own readers.
 */
#include <gtest/gtest.h>

#include "game/common/GameData.h"
#include "game/common/UtilGame.h"
#include "engine/core/Application.h"
#include "engine/scene/World.h"
#include "engine/store/ObscuredPrefs.h"

namespace veil {
namespace {

TEST(GameData, StartsFromDefaultsAndKeepsWritesAcrossARestart) {
    const auto folder = std::filesystem::temp_directory_path() / "veilskin-gamedata-test";
    // Clears whatever an interrupted run left behind, since the defaults below hold only for an
    // empty folder.
    std::filesystem::remove_all(folder);
    {
        World world({.dataFolder = folder});
        EXPECT_EQ(GameData::Coin(), 100);
        EXPECT_EQ(GameData::isRate(), 0);
        EXPECT_EQ(GameData::GameSession1(), 0);
        EXPECT_EQ(GameData::IsSession1(), 0);
        EXPECT_TRUE(GameData::Music());
        GameData::SetCoin(250);
        GameData::SetMusic(false);
        EXPECT_EQ(GameData::Coin(), 250);
        EXPECT_TRUE(Use<ObscuredPrefs>().HasKey("Coin_none_" + Application::Identifier()));
    }
    {
        // The first world has gone out of scope, so these values can come only from the folder.
        World world({.dataFolder = folder});
        EXPECT_EQ(GameData::Coin(), 250);
        EXPECT_FALSE(GameData::Music());
    }
    std::filesystem::remove_all(folder);
}

// Each family of the helpers keeps a value under its own form of key.
TEST(UtilGame, EachWriterKeepsItsValueUnderItsOwnKey) {
    World world;
    const std::string app = Application::Identifier();
    // The numbers written here are sums of powers of two, so they are held exactly and can be
    // compared with plain equality.
    UtilGame::SetDataDouble("Played", 12.5);
    UtilGame::SetDouble("Spent", 0.125);
    UtilGame::SetDataFloat("Volume", 0.5f, "music");
    const ObscuredPrefs& store = Use<ObscuredPrefs>();
    EXPECT_EQ(store.GetDouble("Played_" + app), 12.5);
    EXPECT_EQ(UtilGame::GetDataDouble("Played", -1, "none"), -1)
        << "the double writer takes no child name, so the child reader does not see it";
    EXPECT_EQ(UtilGame::GetDouble("Spent", -1), 0.125);
    // SetDouble files its value as the child "none", so the child reader finds it, whereas
    // SetDataDouble leaves the child part out of the key.
    EXPECT_EQ(UtilGame::GetDataDouble("Spent", -1, "none"), 0.125) << "the same key";
    EXPECT_EQ(store.GetFloat("Volume_music_" + app), 0.5f);
    EXPECT_FALSE(store.Unsaved()) << "every write is saved at once";
}

}  // namespace
}  // namespace veil
