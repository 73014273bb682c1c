/*
 * Walks a capsule character over floors, steps, ramps and walls and checks where it ends up. The
 * fixture sets it standing on a large floor, and its walking helper moves it frame by frame with
 * gravity of its own, carrying the falling speed over from one call to the next. A test adds
 * obstacles, walks for some seconds and compares the position with one worked out from the sizes.
 * Several tests repeat this at two scales and three frame rates, since the outcome must not depend
 * on either. A test that puts the character somewhere new clears the falling speed where the old
 * one would matter.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

constexpr float Dt = 1.0f / 60;

/// A floor with its top at y = -8 and a character of the world's size standing on it: 14 high,
/// pivot at its middle, 7 above its soles.
class CharacterControllerTest : public ::testing::Test {
protected:
    World world;
    Physics& physics = world.Use<Physics>();
    Object& character = Object::Create("Player");
    CharacterController& controller = character.Add<CharacterController>();
    // The vertical speed, kept between walks so that a walk split into single frames falls just as
    // one long walk does.
    float vy = 0;

    CharacterControllerTest() {
        Box({0, -9, 0}, {400, 2, 400});
        controller.radius = 2.2f;
        controller.height = 14;
        controller.stepOffset = 4;
        // The floor's top is at -9 + 1 = -8 and the soles are 7 below the pivot, so at y = -1 the
        // character just touches the floor.
        character.SetPosition({0, -1, 0});
    }

    Object& Box(const Vec3& center, const Vec3& size, const Quat& rotation = {}) {
        Object& object = Object::Create("Box");
        object.SetPose(center, rotation);
        object.Add<BoxCollider>().SetSize(size);
        return object;
    }

    /// A ramp 20 wide rising toward +z from the floor at z = `foot`.
    Object& Ramp(float degrees, float foot) {
        const float a = degrees * Deg2Rad, length = 80;
        // One vector runs up the slope and the other stands square to it. At 30 degrees the middle
        // of the 80 long top is 40 * 0.5 = 20 above the floor and 34.6 beyond the foot.
        const Vec3 along{0, std::sin(a), std::cos(a)};
        const Vec3 up{0, std::cos(a), -std::sin(a)};
        const Vec3 topMiddle = Vec3{0, -8, foot} + along * (length / 2);
        // The box is 2 thick, so its centre is one unit under the top face along the slope's
        // normal, which puts the top's lower edge exactly on the floor at the foot.
        return Box(topMiddle - up, {20, 2, length}, LookRotation(along, up));
    }

    /// Like Walk, counting the frames that ended in the air.
    int FramesAirborne(const Vec3& direction, float seconds) {
        int airborne = 0;
        for (int frame = 0; frame < RoundToInt(seconds / Dt); ++frame) {
            // A walk of Dt is a single frame, so the grounded state is seen after each move.
            Walk(direction, Dt);
            airborne += !controller.isGrounded();
        }
        return airborne;
    }

    /// Walks as the game does: its own gravity, 12 units a second along `direction`, in frames
    /// of `dt`. `each` sees every frame's move.
    void Walk(const Vec3& direction, float seconds, float dt = Dt,
              const std::function<void(const Vec3&, const Vec3&)>& each = {}) {
        // The count is rounded because the division can come out just below a whole number, and
        // cutting it off would lose a frame.
        for (int frame = 0; frame < RoundToInt(seconds / dt); ++frame) {
            // On the ground the speed goes back to -2, not 0, so that the move still presses the
            // feet down. At 60 frames a second the next one is (-2 - 70 / 60) / 60, about 0.05
            // down. A rising speed is left alone.
            if (controller.isGrounded() && vy < 0) vy = -2;
            vy -= 70 * dt;
            const Vec3 before = character.Position();
            // An empty direction stands still, which relies on Normalized giving zero for a zero
            // vector.
            controller.Move((Normalized(direction) * 12.0f + Vec3{0, vy, 0}) * dt);
            world.Step(dt);
            if (each) each(before, character.Position());
        }
    }

    /// Stands the character on the floor at z = 0 at a size, with a step of 4 in the world.
    void Stand(float scale) {
        character.SetLocalScale(Vec3(scale));
        // The step offset scales with the object, so it is divided by the scale first: at half
        // size 8 * 0.5 is again 4 in the world.
        controller.stepOffset = 4 / scale;
        character.SetPosition({0, -8 + 7 * scale, 0});
        vy = 0;
        // A short stand lets the character settle and be grounded before the test walks it.
        Walk({}, 0.2f);
    }

    /// The sizes and frame rates that the game walks at.
    struct Pace {
        float scale, fps;
    };
    // At 12 units a second a frame covers 0.8 at 15 frames a second but only 0.08 at 144, so both
    // long and very short moves are tried.
    static constexpr Pace Paces[] = {{1, 15},    {1, 60},    {1, 144},
                                     {0.5f, 15}, {0.5f, 60}, {0.5f, 144}};
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndFeelsIt) {
    // This is 3 above the resting height, a fall of about 0.3 s, so the rest of the second is
    // spent standing.
    character.SetPosition({0, 2, 0});
    Walk({}, 1);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(character.Position().y, -1, 0.15);
    const float rest = character.Position().y;
    Walk({}, 1);
    EXPECT_NEAR(character.Position().y, rest, 1e-4) << "no creeping or bobbing";
}

TEST_F(CharacterControllerTest, StepsOntoLedgesUpToItsStepOffset) {
    struct Case {
        float rise;
        bool climbs;
    };
    for (const Case c : {Case{1, true}, Case{3.5f, true}, Case{5, false}}) {
        SCOPED_TRACE(c.rise);
        // The front of the step is at z = 30 - 20 = 10. Two seconds of walking would reach z = 24,
        // well onto it; a character that is held stops one radius short, at 7.8.
        Object& step = Box({0, -8 + c.rise / 2, 30}, {40, c.rise, 40});
        character.SetPosition({0, -1, 0});
        vy = 0;
        Walk({0, 0, 1}, 1.0f);
        Walk({0, 0, 1}, 1.0f);
        if (c.climbs) {
            EXPECT_NEAR(character.Position().y, -1 + c.rise, 0.15);
            EXPECT_GT(character.Position().z, 15);
        } else {
            EXPECT_NEAR(character.Position().y, -1, 0.15);
            EXPECT_NEAR(character.Position().z, 10 - 2.2f, 0.15);
            EXPECT_TRUE(controller.collisionFlags() & CollidedSides);
        }
        EXPECT_TRUE(controller.isGrounded());
        // The step is removed at once so that the next case meets only its own.
        step.DestroyNow();
    }
}

TEST_F(CharacterControllerTest, ClimbsSlopesUpToItsLimit) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{20, true}, Case{40, true}, Case{50, false}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        Object& ramp = Ramp(c.degrees, 10);
        character.SetPosition({0, -1, 0});
        vy = 0;
        Walk({0, 0, 1}, 0.5f);
        // Holds for steep ramps too: a character pressed against one it can't climb has to stay on
        // the floor and not hop.
        EXPECT_EQ(FramesAirborne({0, 0, 1}, 2.5f), 0);
        const float risen = character.Position().y + 1;
        if (c.climbs) {
            EXPECT_GT(risen, 5) << "walked up";
            // On the 40 degree ramp a frame's 0.2 forward calls for a drop of about 0.17, while
            // the walk itself moves down only 0.05, so the controller has to keep the feet on the
            // slope.
            EXPECT_EQ(FramesAirborne({0, 0, -1}, 1), 0) << "and down again on its feet";
        } else {
            EXPECT_LT(risen, 0.6f) << "stopped at the foot";
            EXPECT_LT(character.Position().z, 10);
        }
        ramp.DestroyNow();
    }
}

TEST_F(CharacterControllerTest, WalksOffFromFeetPutExactlyOnTheFloor) {
    // As a teleport or the grounding of the feet leaves it: touching, with no gap.
    for (const Pace pace : Paces) {
        SCOPED_TRACE(testing::Message() << "scale " << pace.scale << " at " << pace.fps << " fps");
        character.SetLocalScale(Vec3(pace.scale));
        character.SetPosition({0, -8 + 7 * pace.scale, 0});
        vy = 0;
        Walk({0, 0, 1}, 1, 1 / pace.fps);
        // At 15 frames a second one lost frame would cost 0.8, so the margin of 0.2 shows even a
        // single move that sticks at the start.
        EXPECT_NEAR(character.Position().z, 12, 0.2f);
    }
}

TEST_F(CharacterControllerTest, WalksUpAndDownAFlightOfStepsAtEverySizeAndFrameRate) {
    // Seven risers of 2, each tread 3 deep, from z = 10 up to a deck 16 high at z = 31.
    constexpr float Riser = 2, Tread = 3, Foot = 10, Deck = 31;
    for (int s = 0; s < 7; ++s) {
        const float top = -8 + Riser * (s + 1);
        // Each block stands on the floor and is as high as its tread. For s = 0 the top is at -6,
        // so the centre is at -7, the height is 2 and it spans z from 10 to 13.
        Box({0, (top - 8) / 2, Foot + Tread * (s + 0.5f)}, {20, top + 8, Tread});
    }
    // The deck runs from z = 31 to 61 with its top at 8, long enough for the 48 units walked in 4
    // seconds.
    Box({0, 0, Deck + 15}, {20, 16, 30});
    // The height of the ground at a given z: at 17 it is two whole treads past the foot, so -8 + 2
    // * 3 = -2.
    const auto surface = [&](float z) {
        if (z < Foot) return -8.0f;
        if (z >= Deck) return 8.0f;
        return -8 + Riser * (std::floor((z - Foot) / Tread) + 1);
    };

    for (const Pace pace : Paces) {
        SCOPED_TRACE(testing::Message() << "scale " << pace.scale << " at " << pace.fps << " fps");
        Stand(pace.scale);
        const float dt = 1 / pace.fps, half = 7 * pace.scale, radius = 2.2f * pace.scale;
        // The way down starts where the way up ended, so the order of the two matters.
        for (const float way : {1.0f, -1.0f}) {
            SCOPED_TRACE(way > 0 ? "up" : "down");
            float slowest = 1e9f, backward = 0, sunk = 0;
            // Each frame gives how deep the soles are under the ground, its forward speed and how
            // far it moved against the way it goes. The last two are taken only on the flight
            // itself, between the foot and the deck.
            Walk({0, 0, way}, 4, dt, [&](const Vec3& before, const Vec3& after) {
                // The lowest tread under the capsule lies toward the foot of the flight.
                sunk = std::max(sunk, surface(after.z - radius) - (after.y - half));
                if (after.z < Foot || after.z > Deck) return;
                slowest = std::min(slowest, std::abs(after.z - before.z) / dt);
                // The sign makes sinking count on the way up and rising count on the way down.
                backward = std::max(backward, (after.y - before.y) * -way);
            });
            const float end = way > 0 ? 8 : -8;
            EXPECT_NEAR(character.Position().y, end + half, 0.15f) << "at the end of the flight";
            EXPECT_GT(slowest, 11.5f) << "never held up by a riser";
            EXPECT_LT(backward, 1e-3f) << "never bobbing against the way it goes";
            EXPECT_LT(sunk, 0.02f) << "never into a tread";
        }
    }
}

TEST_F(CharacterControllerTest, RefusesTallLedgesAndSteepSlopesAtEverySizeAndFrameRate) {
    struct Obstacle {
        const char* name;
        float height;  ///< Of a ledge; 0 for a slope.
        float degrees;
    };
    // The ledge is 4.5 high against a step of 4, which Stand keeps the same in the world at both
    // scales.
    for (const Obstacle obstacle : {Obstacle{"ledge", 4.5f, 0}, Obstacle{"slope", 0, 50}}) {
        Object& wall = obstacle.height > 0
                           ? Box({0, -8 + obstacle.height / 2, 30}, {40, obstacle.height, 40})
                           : Ramp(obstacle.degrees, 10);
        for (const Pace pace : Paces) {
            SCOPED_TRACE(testing::Message() << obstacle.name << " at scale " << pace.scale
                                            << " and " << pace.fps << " fps");
            Stand(pace.scale);
            Walk({0, 0, 1}, 2, 1 / pace.fps);
            // Two seconds would carry the character to z = 24, so staying near its standing height
            // and short of 10.2 means that the obstacle held it.
            EXPECT_NEAR(character.Position().y, -8 + 7 * pace.scale, 0.6f) << "kept down";
            EXPECT_LT(character.Position().z, 10.2f);
            EXPECT_TRUE(controller.isGrounded());
        }
        wall.DestroyNow();
    }
}

TEST_F(CharacterControllerTest, WedgesIntoACornerWithoutShakingOrPassing) {
    Box({0, 0, 20}, {80, 30, 2});
    Box({20, 0, 0}, {2, 30, 80});
    Walk({1, 0, 1}, 3);
    const Vec3 settled = character.Position();
    // The inner faces are at 19, so the centre stops a radius short at 16.8. Walking at a slant
    // gives about 8.5 a second along each axis, so 3 seconds are enough to get there.
    EXPECT_NEAR(settled.x, 19 - 2.2f, 0.2);
    EXPECT_NEAR(settled.z, 19 - 2.2f, 0.2);
    Walk({1, 0, 1}, 0.5f);
    EXPECT_LT(Distance(character.Position(), settled), 0.01f);
    EXPECT_TRUE(controller.collisionFlags() & CollidedSides);

    // Along one wall at a slant, it slides.
    character.SetPosition({-20, -1, 10});
    Walk({1, 0, 1}, 1);
    EXPECT_NEAR(character.Position().z, 19 - 2.2f, 0.2);
    // It meets the wall after about 0.8 s and has to go on along it: half a second's worth of the
    // sideways speed is not enough to pass -14.
    EXPECT_GT(character.Position().x, -14);
}

TEST_F(CharacterControllerTest, NeverPassesThroughAThinWall) {
    Box({0, 0, 20}, {80, 30, 0.2f});
    // The whole way is one move that would end far beyond the wall, so the path has to be checked
    // and not just its end. The second move starts right against the wall.
    controller.Move({0, 0, 500});
    EXPECT_LT(character.Position().z, 20);
    controller.Move({0, 0, 1000});
    EXPECT_LT(character.Position().z, 20);
}

TEST_F(CharacterControllerTest, PushesItselfOutOfAnOverlap) {
    Box({3, -1, 0}, {2, 10, 10});
    // The box begins at x = 2 and the capsule reaches 2.2, so they overlap by 0.2. A move of zero
    // still has to resolve this, to about x = -0.2.
    controller.Move({});
    EXPECT_LT(character.Position().x, 2 - 2.2f + 0.01f);
}

TEST_F(CharacterControllerTest, IgnoresItsOwnCollidersAndIsHitLikeACapsule) {
    Object& held = Object::Create("Held", &character);
    // The held box spans z from 1 to 5 around the character, inside the capsule and ahead of it,
    // so it would bar the way if it counted.
    held.SetLocalPosition({0, 0, 3});
    held.Add<BoxCollider>().SetSize({4, 4, 4});
    Walk({0, 0, 1}, 0.5f);
    EXPECT_GT(character.Position().z, 5);

    RayHit hit;
    const Vec3 at = character.Position();
    // At 7 - 2.2 = 4.8 above the pivot the straight side ends, so the capsule has its full radius
    // there. The ray also passes over the held box, which reaches only 2 up.
    ASSERT_TRUE(physics.Raycast({at + Vec3{-20, 4.8f, 0}, Axis::Right}, 100, hit));
    EXPECT_EQ(hit.collider, &controller);
    EXPECT_NEAR(hit.point.x, at.x - 2.2f, 0.01);
    // Near the top the rounded cap is narrower than the radius.
    ASSERT_TRUE(physics.Raycast({at + Vec3{-20, 6.5f, 0}, Axis::Right}, 100, hit));
    // 6.5 is 1.7 above the cap's centre, where the half width is sqrt(2.2 * 2.2 - 1.7 * 1.7),
    // about 1.4.
    EXPECT_GT(hit.point.x, at.x - 2.0f);
}

TEST_F(CharacterControllerTest, ScalesWithItsObject) {
    character.SetLocalScale(Vec3(0.5f));
    controller.stepOffset = 6.5f;  // 3.25 in the world
    character.SetPosition({0, 2, 0});
    Walk({}, 1);
    EXPECT_NEAR(character.Position().y, -8 + 3.5f, 0.1) << "7 high, pivot in the middle";

    Box({0, -8 + 1.5f, 20}, {40, 3, 20});
    // The first box spans z from 10 to 30 and this one from 35 to 55. In the gap the character
    // comes down to the floor, so it faces the full 4 against a step of 3.25.
    Box({0, -8 + 2, 45}, {40, 4, 20});
    Walk({0, 0, 1}, 1.8f);
    EXPECT_NEAR(character.Position().y, -8 + 3 + 3.5f, 0.15) << "a step of 3 is climbed";
    Walk({0, 0, 1}, 1.5f);
    EXPECT_LT(character.Position().z, 35 - 1.1f + 0.2f) << "a 4 high one is too tall";

    RayHit hit;
    const Vec3 at = character.Position();
    ASSERT_TRUE(physics.Raycast({at + Vec3{0, 0, -20}, Axis::Forward}, 100, hit));
    // The ray runs at the pivot's height, -4.5, and so clears the first box, whose top is at -5.
    // The radius at half size is 1.1.
    EXPECT_NEAR(hit.point.z, at.z - 1.1f, 0.02) << "other rays meet the scaled capsule";
}

}  // namespace
}  // namespace veil
