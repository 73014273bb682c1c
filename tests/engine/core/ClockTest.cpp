#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace veil {
namespace {

// The slow clock moves with the frames and by its step at every read, and its date moves with it
// without a read of its own.
TEST(SlowClock, MovesWithTheFramesAndWithEveryRead) {
    SlowClock clock(0.25);
    EXPECT_DOUBLE_EQ(clock.Seconds(), 0.25);
    EXPECT_DOUBLE_EQ(clock.Seconds(), 0.5);
    clock.OnFrame(1.0f);
    EXPECT_DOUBLE_EQ(clock.Seconds(), 1.75);
    for (int read = 0; read < 5; ++read) (void)clock.Seconds();
    EXPECT_EQ(clock.LocalTime(), clock.start + std::chrono::seconds{3});
    EXPECT_DOUBLE_EQ(clock.Seconds(), 3.25) << "the date took no step";

    SlowClock again(0.25);
    EXPECT_DOUBLE_EQ(again.Seconds(), 0.25) << "every clock starts afresh";
}

}  // namespace
}  // namespace veil
