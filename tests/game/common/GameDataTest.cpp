#include <gtest/gtest.h>

#include "game/common/GameData.h"
#include "engine/core/Application.h"
#include "engine/scene/World.h"
#include "engine/store/ObscuredPrefs.h"

namespace veil {
namespace {

TEST(GameData, StartsFromDefaultsAndKeepsWritesAcrossARestart) {
    const auto folder = std::filesystem::temp_directory_path() / "veilskin-gamedata-test";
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
        World world({.dataFolder = folder});
        EXPECT_EQ(GameData::Coin(), 250);
        EXPECT_FALSE(GameData::Music());
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace veil
