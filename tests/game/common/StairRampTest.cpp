/*
 * Builds rooms out of plain boxes and checks the ramps laid over their stairs, then the placing of
 * a character's feet on the floor. The ramp builder scans a room's geometry and puts its results
 * in a named container under the room, which Built() reads back. Captured log lines confirm how
 * many ramps each scan made.
 */
#include <gtest/gtest.h>

#include "../bots/RoomFixture.h"
#include "game/common/Grounding.h"
#include "game/common/StairRampBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

using testing_rooms::Box;
using testing_rooms::Floor;

// The world is declared before the room because members are initialised in order and the room is
// created inside that world.
struct Ramps : testing::Test {
    World world;
    Object& room = Object::Create("Room");

    /// A straight flight up +z from z = 0 of `steps` treads `depth` deep and `rise` high.
    void Stairs(int steps, float depth, float rise, float x = 0) {
        for (int s = 0; s < steps; ++s) {
            // Each step is a solid block from the floor at -8 up to its tread. With a rise of 1.45
            // the first tread is at -6.55, so the block is centred at -7.275 and is 1.45 high.
            const float top = -8 + rise * (s + 1);
            Box("Step_" + std::to_string(s), &room, {x, (top - 8) / 2, depth * (s + 0.5f)},
                {12, top + 8, depth});
        }
    }
    // Gives an empty list both when there is no container and when the container is empty; tests
    // that care about the difference look up the container themselves.
    std::vector<Object*> Built() {
        Object* container = room.Child(StairRampBuilder::ContainerName);
        return container ? container->Children() : std::vector<Object*>{};
    }
};

TEST_F(Ramps, AStraightFlightGetsOneRampAlongItsSlopeAndOnlyOnce) {
    Floor(&room);
    Stairs(12, 2.5f, 1.45f);  // About 30 degrees, 17 units of rise.
    Log::Capture log;
    StairRampBuilder::EnsureRampsForRoom(&room);
    const std::vector<Object*> ramps = Built();
    ASSERT_EQ(ramps.size(), 1u);
    EXPECT_EQ(ramps[0]->name, "StairRamp_Auto1");
    EXPECT_EQ(log.Count("[StairRamp] Auto-generated 1 ramp(s) for room 'Room' (floorY=-8.0, "
                        "scanTop=24.0)."),
              1);
    const Vec3 forward = ramps[0]->Forward();
    EXPECT_GT(forward.z, 0.8f);
    EXPECT_NEAR(std::atan2(forward.y, forward.z) * Rad2Deg, 30, 4);
    EXPECT_NEAR(ramps[0]->Position().x, 0, 1);
    EXPECT_TRUE(ramps[0]->Get<BoxCollider>());

    // A room that has been handled before must not gain a second ramp on top of the first.
    StairRampBuilder::EnsureRampsForRoom(&room);
    EXPECT_EQ(Built().size(), 1u);
}

TEST_F(Ramps, TooSteepFlightsSmoothSlopesAndBareRoomsGetNone) {
    Floor(&room);
    Stairs(12, 2.5f, 3.0f, -40);  // About 50 degrees: stair cells, but too steep to ramp.
    Object& slope = Box("Slope", &room, {40, 0, 20}, {12, 1, 40});
    // About as steep as the flight that does get a ramp, so only its lack of steps can rule it
    // out.
    slope.SetRotation(FromEuler({-30, 0, 0}));
    Log::Capture log;
    StairRampBuilder::EnsureRampsForRoom(&room);
    // The container is made even when no ramp results, whereas a room with no geometry gets
    // neither container nor log line.
    EXPECT_TRUE(room.Child(StairRampBuilder::ContainerName));
    EXPECT_TRUE(Built().empty());
    EXPECT_EQ(log.Count("Auto-generated 0 ramp(s)"), 1);

    Object& empty = Object::Create("Empty");
    StairRampBuilder::EnsureRampsForRoom(&empty);
    EXPECT_FALSE(empty.Child(StairRampBuilder::ContainerName));
    EXPECT_EQ(log.Count("'Empty'"), 0);
}

TEST_F(Ramps, GroundingRestsTheFeetOnTheFloorBelowTheHead) {
    Floor(&room);
    Box("TableTop", &room, {0, 4, 0}, {10, 1, 10});  // Over the character's head.
    Object& character = Object::Create("Character");
    character.Add<CharacterController>();
    auto& feet = Box("Feet", &character, {}, Vec3(1), {}, false).GetOrAdd<MeshRenderer>();
    feet.Owner().SetLocalPosition({0, -6.5f, 0});  // Its bottom is 7 below the pivot.
    struct Case {
        float feetAboveFloor, expectedFeet;
    };
    // The feet start at -8 plus the given offset. From 2 above they drop to the floor, from 1
    // below they are lifted to it, and a gap of 0.005 is small enough to be left alone.
    for (const Case c : {Case{2, -8}, Case{0.005f, -7.995f}, Case{-1, -8}}) {
        character.SetPosition({0, -1 + c.feetAboveFloor, 0});
        Grounding::ToFloor(&character, {&feet});
        EXPECT_NEAR(feet.WorldBounds().min.y, c.expectedFeet, 1e-3f) << c.feetAboveFloor;
    }
}

}  // namespace
}  // namespace veil
