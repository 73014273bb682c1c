// The staircase finder must find the real stairs and nothing else: a ramp laid over a table and
// its chairs leads the seekers up onto furniture their bodies cannot climb.
#include <gtest/gtest.h>

#include "BotMatch.h"
#include "engine/scene/Find.h"

namespace veil::playtest {
namespace {

TEST(RoomRamps, OnlyThePlayroomStairsGetARamp) {
    const std::size_t expected[] = {0, 1, 0};  // living room, playroom, kitchen
    for (int room = 0; room < 3; ++room) {
        BotMatch match{1};
        match.Start(room, true);
        match.Run(1);
        const Object* ramps = FindActive("AutoStairRamps");
        ASSERT_TRUE(ramps) << "room " << room;
        EXPECT_EQ(ramps->Children().size(), expected[room]) << "room " << room;
    }
}

}  // namespace
}  // namespace veil::playtest
