// Only the room being played is held: going from room to room through home and the map pop-up
// leaves objects, resources and memory where they were.
#include <fstream>
#include <numeric>

#include "Memory.h"
#include "Road.h"
#include "game/round/LevelManager.h"
#include "engine/scene/Resources.h"

namespace veil::playtest {
namespace {

/// What the process holds at one moment.
struct Held {
    std::size_t objects = 0;
    std::size_t resources = 0;
    double heapMb = 0;
    double residentMb = 0;
};

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

/// Under what one room takes in memory (its meshes, colliders and pictures, about 9 MB), and over
/// what the drawing's own buffers vary by from one frame to another; megabytes.
constexpr double RoomMb = 6;

/// Played with no device, and drawn, so that what the drawing holds of a room is counted too.
class Rooms : public Screen, public Road, public testing::WithParamInterface<bool> {
protected:
    Rooms()
        : Screen(GetParam() ? std::optional<glm::ivec2>({1280, 720}) : std::nullopt),
          Road({}, Drawing()) {}
    void SetUp() override {
        if (GetParam() && !context) GTEST_SKIP() << "no GLES context here";
    }
    Held Now() {
        return {Ask("state")["objects"].get<std::size_t>(), Use<Resources>().LoadedCount(),
                soak::Megabytes(soak::HeapBytes()), ResidentMegabytes()};
    }
    /// The rooms made from templates that are alive now, shown or hidden.
    static int LiveRooms() {
        int rooms = 0;
        for (const LevelManager::LevelDef& level : FindComponent<LevelManager>()->levels) {
            ForEachObject(Include::Inactive, [&](Object& object) {
                if (object.name == level.roomName && !object.Parent()) ++rooms;
            });
        }
        return rooms;
    }
    /// From home into a match in the map at `index`, paying for a later map with its ad.
    void PlayIn(int index, const char* modeButton) {
        Tap(std::string("HomeCanvas/") + modeButton);
        Tap("SelectPlayerCanvas/ButtonPlay");
        ASSERT_TRUE(Until([] { return Active("MapCanvas"); }, 5));
        Tap(fmt::format("MapCanvas/Panel/Map{}", index + 1));
        Ask("tap MapCanvas/ButtonPlay");
        if (index > 0) {
            Ask("until AdRewardEarned 10");
            Ask("tap AdClose");
        }
        ASSERT_TRUE(Until([] { return Active("Joystick"); }, 20));
    }
    void GoHome() {
        Tap("MatchButtonsCanvas/BtnSettings");
        Tap("SettingsCanvas/Popup/HomeBtn");
        ASSERT_TRUE(Until([] { return Active("HomeCanvas"); }, 5));
    }
};

TEST_P(Rooms, TwentyChangesOfRoomLeaveObjectsResourcesAndMemoryFlat) {
    Launch();
    const std::vector<LevelManager::LevelDef>& levels = FindComponent<LevelManager>()->levels;
    const int count = static_cast<int>(levels.size());
    ASSERT_GE(count, 2);

    constexpr int Changes = 20;
    std::vector<Held> atHome, inRound;
    for (int change = 0; change < Changes; ++change) {
        const int index = (change + 1) % count;
        PlayIn(index, change % 2 ? "BtnHide" : "BtnSeek");
        if (HasFatalFailure()) return;
        const std::string& room = levels[static_cast<std::size_t>(index)].roomName;
        EXPECT_TRUE(Active(room.c_str()));
        const Json state = Ask("state");
        EXPECT_EQ(state["room"], room);
        EXPECT_EQ(state["RoundActive"], true);
        EXPECT_EQ(LiveRooms(), 1) << "change " << change;
        // A few drawn frames put the room on the GPU.
        Ask(GetParam() ? "time 0.1" : "wait 0.5");
        inRound.push_back(Now());
        GoHome();
        if (HasFatalFailure()) return;
        atHome.push_back(Now());
        const Held& h = atHome.back();
        std::printf(
            "change %2d into %-6s round: %zu objects %zu resources | home: %zu objects, "
            "%zu resources, heap %.1f MB, resident %.1f MB\n",
            change + 1, room.c_str(), inRound.back().objects, inRound.back().resources, h.objects,
            h.resources, h.heapMb, h.residentMb);
    }

    // Rooms and roles repeat with this period; each later change finds what the same change of
    // the first period found, when the game's caches were filled.
    const int period = std::lcm(count, 2);
    for (int change = period; change < Changes; ++change) {
        const Held& home = atHome[static_cast<std::size_t>(change)];
        const Held& before = atHome[static_cast<std::size_t>(change % period)];
        EXPECT_EQ(home.objects, before.objects) << "change " << change + 1;
        EXPECT_EQ(home.resources, before.resources) << "change " << change + 1;
        EXPECT_EQ(inRound[static_cast<std::size_t>(change)].objects,
                  inRound[static_cast<std::size_t>(change % period)].objects)
            << "change " << change + 1;
        EXPECT_LT(home.heapMb, before.heapMb + RoomMb) << "change " << change + 1;
    }
#ifndef __SANITIZE_ADDRESS__
    // The address sanitizer keeps freed memory in quarantine, so the resident size grows under
    // it while the heap stays flat; the heap check above holds there.
    EXPECT_LT(atHome.back().residentMb,
              atHome[static_cast<std::size_t>(period - 1)].residentMb + 3 * RoomMb);
#endif
}

INSTANTIATE_TEST_SUITE_P(Drawing, Rooms, testing::Bool(),
                         [](const auto& info) { return info.param ? "Drawn" : "NoDevice"; });

}  // namespace
}  // namespace veil::playtest
