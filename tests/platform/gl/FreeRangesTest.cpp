#include <gtest/gtest.h>

#include "platform/gl/FreeRanges.h"

namespace veil::gl {
namespace {

TEST(FreeRangesTest, RunsAreTakenFirstFitAndComeBackWhole) {
    FreeRanges ranges(10);
    EXPECT_EQ(ranges.Take(4), 0u);
    EXPECT_EQ(ranges.Take(3), 4u);
    EXPECT_EQ(ranges.Take(3), 7u);
    EXPECT_EQ(ranges.Take(1), std::nullopt) << "full";

    ranges.Give(4, 3);
    EXPECT_EQ(ranges.Take(4), std::nullopt) << "the hole holds three";
    EXPECT_EQ(ranges.Take(2), 4u);
    ranges.Give(0, 4);
    ranges.Give(7, 3);
    EXPECT_EQ(ranges.Take(5), std::nullopt) << "two runs of four";
    // Freed runs join their free neighbours on both sides, whatever order they come back in.
    ranges.Give(4, 2);
    EXPECT_TRUE(ranges.AllFree());
    EXPECT_EQ(ranges.Take(10), 0u);
}

TEST(FreeRangesTest, NothingIsTakenOfNothing) {
    FreeRanges ranges(3);
    EXPECT_EQ(ranges.Take(0), std::nullopt);
    EXPECT_EQ(ranges.Take(4), std::nullopt);
    EXPECT_TRUE(ranges.AllFree());
}

}  // namespace
}  // namespace veil::gl
