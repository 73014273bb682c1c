#include <csignal>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Driver.h"
#include "Road.h"
#include "game/common/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"

namespace veil::soak {
namespace {

constexpr int Kills = 12;

/// Plays in a process of its own, saving all the time: settings switched and flushed as on a
/// loss of focus, and the game scene started again, which counts and saves each start. After
/// each save it reports the start count on `report`. It never returns.
[[noreturn]] void SaveForEver(const std::filesystem::path& data, int report) {
    playtest::Driver driver({.dataFolder = data});
    World& world = driver.GetWorld();
    try {
        ReachHome(driver);
        for (;;) {
            driver.Run("tap HomeCanvas/BtnSettings");
            for (int flip = 0; flip < 20; ++flip) {
                driver.Run(flip % 2 ? "tap SettingsCanvas/Popup/TogMusic"
                                    : "tap SettingsCanvas/Popup/GfxNext");
                world.Suspend();
            }
            driver.Run("tap SettingsCanvas/Popup/CloseBtn");
            const int starts = GameData::IsSession1();
            if (write(report, &starts, sizeof starts) != sizeof starts) _exit(1);
            world.ReloadScene();
            world.Run(0.2f);
        }
    } catch (...) {
    }
    _exit(1);
}

// The game killed at any moment while it saves loses nothing that it had saved: the next start
// finds both stores whole, with every start that was counted.
TEST(Kill, DuringSavesLosesNothingSaved) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("veilskin-kill-{}", getpid());
    std::filesystem::remove_all(data);
    Random random(5);
    int saved = 0;
    for (int round = 0; round < Kills; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipe[0]);
            SaveForEver(data, pipe[1]);
        }
        close(pipe[1]);
        // Wait for the first save of this start, then let it run on for a while.
        int starts = 0;
        ASSERT_EQ(read(pipe[0], &starts, sizeof starts), ssize_t(sizeof starts));
        usleep(useconds_t(random.Between(0, 150'000)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        fcntl(pipe[0], F_SETFL, O_NONBLOCK);
        do saved = std::max(saved, starts);
        while (read(pipe[0], &starts, sizeof starts) == ssize_t(sizeof starts));
        close(pipe[0]);

        playtest::Driver driver({.dataFolder = data});
        const playtest::Json answer = driver.Run("state");
        std::string log;
        for (const auto& line : answer["log"]) log += line.get<std::string>() + '\n';
        EXPECT_EQ(log.find("damaged"), std::string::npos) << log;
        EXPECT_GE(GameData::IsSession1(), saved) << "after kill " << round;
    }
    EXPECT_GT(saved, Kills) << "too few starts were saved to tell";
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace veil::soak
