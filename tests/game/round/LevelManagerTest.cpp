/*
 * Checks how the level table selects a room: an index is clamped to the rows, stored in the prefs
 * and announced through onLevelChanged, and the room name and spawn come from the selected row.
 * Each test makes a World first and then a table through MakeTable(), with several rooms, none or
 * one.
 */
#include <gtest/gtest.h>

#include "game/round/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/PlainPrefs.h"

namespace veil {
namespace {

LevelManager& MakeTable(int rooms) {
    Object& object = Object::Create("Levels");
    // Kept inactive while the rows go in, so that the component wakes to a full table and can
    // clamp the stored index against it.
    object.SetActive(false);
    LevelManager& table = object.Add<LevelManager>();
    for (int i = 0; i < rooms; ++i) {
        LevelManager::LevelDef level;
        // The first room has no number: three rooms are named Room, Room2 and Room3.
        level.roomName = i == 0 ? "Room" : "Room" + std::to_string(i + 1);
        level.displayName = "Map " + std::to_string(i + 1);
        level.playerSpawnPos = {float(i), 0, 0};
        level.playerSpawnEuler = {0, 90, 0};
        table.levels.push_back(level);
    }
    object.SetActive(true);
    return table;
}

TEST(LevelManager, SelectionIsClampedStoredAndWraps) {
    World world;
    Use<PlainPrefs>().SetInt("SelectedLevel", 7);
    LevelManager& table = MakeTable(3);
    // The stored 7 is past the end of three rows and becomes the last index, 2.
    EXPECT_EQ(table.Current(), 2);
    EXPECT_EQ(table.CurrentRoomName(), "Room3");

    int changes = 0;
    table.onLevelChanged.Add(&table, [&] { ++changes; });
    table.SetLevel(-4);
    EXPECT_EQ(Use<PlainPrefs>().GetInt("SelectedLevel"), 0);
    table.SetLevel(9);
    EXPECT_EQ(Use<PlainPrefs>().GetInt("SelectedLevel"), 2);
    table.Cycle();
    EXPECT_EQ(table.Current(), 0);
    // Each of the three calls moved the selection: 2 to 0, 0 to 2, and by wrapping 2 to 0.
    EXPECT_EQ(changes, 3);

    Vec3 pos;
    Quat rot;
    table.SetLevel(1);
    ASSERT_TRUE(table.TryGetSpawn(pos, rot));
    EXPECT_EQ(pos, Vec3(1, 0, 0));
    EXPECT_NEAR(ToEuler(rot).y, 90, 0.01f);
}

TEST(LevelManager, AnEmptyTableHasDefaultsAndNoSpawn) {
    World world;
    LevelManager& table = MakeTable(0);
    int changes = 0;
    table.onLevelChanged.Add(&table, [&] { ++changes; });
    table.SetLevel(1);
    table.Cycle();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(table.CurrentRoomName(), "Room");
    EXPECT_EQ(table.CurrentDisplayName(), "Room");
    // Start values unlike the defaults, so that the checks below show a failed call overwriting
    // both outputs.
    Vec3 pos{5, 5, 5};
    Quat rot = FromEuler({0, 30, 0});
    EXPECT_FALSE(table.TryGetSpawn(pos, rot));
    EXPECT_EQ(pos, Vec3());
    EXPECT_EQ(rot, Quat());
}

TEST(LevelManager, ASingleRoomDoesNotCycleAndAMissingTemplateWarns) {
    World world;
    LevelManager& table = MakeTable(1);
    int changes = 0;
    table.onLevelChanged.Add(&table, [&] { ++changes; });
    table.Cycle();
    EXPECT_EQ(changes, 0);

    Log::Capture log;
    EXPECT_FALSE(table.ApplyActiveRoom());
    EXPECT_EQ(log.Count("[LevelManager] Room prefab not found: Resources/Rooms/Room — create it at "
                        "Assets/Resources/Rooms/Room.prefab."),
              1);
}

}  // namespace
}  // namespace veil
