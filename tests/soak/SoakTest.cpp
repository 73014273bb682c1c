#include <gtest/gtest.h>
#include <unistd.h>

#include "Soak.h"

namespace veil::soak {
namespace {

std::filesystem::path Folder(const char* name) {
    return std::filesystem::temp_directory_path() /
           fmt::format("veilskin-soak-test-{}-{}", getpid(), name);
}

// A short slice of the soak, in two starts of the game so that the second finds what the first
// saved: no fault of any kind, and matches that really were played.
TEST(Soak, AShortSliceFindsNoFault) {
    const std::filesystem::path data = Folder("slice");
    std::filesystem::remove_all(data);
    const Report report =
        soak::Run({.seed = 3, .matches = 3, .matchesPerStart = 2, .dataFolder = data});
    std::filesystem::remove_all(data);

    EXPECT_TRUE(report.Passed()) << report.Summary();
    EXPECT_EQ(report.matches, 3);
    EXPECT_EQ(report.starts, 2);
    EXPECT_FALSE(report.tapped.empty());
}

// One match as on a slow device, where work timed by the real clock spreads over frames and the
// stand-in services' delays run on that clock too.
TEST(Soak, OneMatchOnASlowClockFindsNoFault) {
    const std::filesystem::path data = Folder("slow");
    std::filesystem::remove_all(data);
    const Report report = soak::Run(
        {.seed = 5, .matches = 1, .matchesPerStart = 1, .dataFolder = data, .slowClockMs = 5});
    std::filesystem::remove_all(data);

    EXPECT_TRUE(report.Passed()) << report.Summary();
    EXPECT_EQ(report.matches, 1);
}

// The same seed gives the same match, on the frame clock and on a slow one: every answer of the
// driver, log lines and positions included, is the same on the second run as on the first.
TEST(Soak, OneSeedGivesOneMatch) {
    const std::filesystem::path data = Folder("replay");
    for (const double slowClockMs : {0.0, 5.0}) {
        SCOPED_TRACE(slowClockMs > 0 ? "on a slow clock" : "on the frame clock");
        const auto play = [&] {
            std::vector<std::string> answers;
            std::filesystem::remove_all(data);
            soak::Run({.seed = 11,
                       .matches = 1,
                       .matchesPerStart = 1,
                       .dataFolder = data,
                       .slowClockMs = slowClockMs,
                       .record = [&](const std::string& line, const playtest::Json& answer) {
                           answers.push_back(line + " -> " + answer.dump());
                       }});
            std::filesystem::remove_all(data);
            return answers;
        };
        const std::vector<std::string> first = play();
        const std::vector<std::string> second = play();

        ASSERT_GT(first.size(), 50u);
        const auto [mine, theirs] = std::ranges::mismatch(first, second);
        ASSERT_TRUE(mine == first.end() && theirs == second.end())
            << "the runs part at answer " << (mine - first.begin()) << ":\n"
            << (mine == first.end() ? "(none)" : *mine) << "\n"
            << (theirs == second.end() ? "(none)" : *theirs);
    }
}

}  // namespace
}  // namespace veil::soak
