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
    float vy = 0;

    CharacterControllerTest() {
        Box({0, -9, 0}, {400, 2, 400});
        controller.radius = 2.2f;
        controller.height = 14;
        controller.stepOffset = 4;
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
        const Vec3 along{0, std::sin(a), std::cos(a)};
        const Vec3 up{0, std::cos(a), -std::sin(a)};
        const Vec3 topMiddle = Vec3{0, -8, foot} + along * (length / 2);
        return Box(topMiddle - up, {20, 2, length}, LookRotation(along, up));
    }

    /// Like Walk, counting the frames that ended in the air.
    int FramesAirborne(const Vec3& direction, float seconds) {
        int airborne = 0;
        for (int frame = 0; frame < RoundToInt(seconds / Dt); ++frame) {
            Walk(direction, Dt);
            airborne += !controller.isGrounded();
        }
        return airborne;
    }

    /// Walks as the game does: its own gravity, 12 units a second along `direction`.
    void Walk(const Vec3& direction, float seconds) {
        for (int frame = 0; frame < RoundToInt(seconds / Dt); ++frame) {
            if (controller.isGrounded() && vy < 0) vy = -2;
            vy -= 70 * Dt;
            controller.Move((Normalized(direction) * 12.0f + Vec3{0, vy, 0}) * Dt);
            world.Step(Dt);
        }
    }
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndFeelsIt) {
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
        EXPECT_EQ(FramesAirborne({0, 0, 1}, 2.5f), 0);
        const float risen = character.Position().y + 1;
        if (c.climbs) {
            EXPECT_GT(risen, 5) << "walked up";
            EXPECT_EQ(FramesAirborne({0, 0, -1}, 1), 0) << "and down again on its feet";
        } else {
            EXPECT_LT(risen, 0.6f) << "stopped at the foot";
            EXPECT_LT(character.Position().z, 10);
        }
        ramp.DestroyNow();
    }
}

TEST_F(CharacterControllerTest, WedgesIntoACornerWithoutShakingOrPassing) {
    Box({0, 0, 20}, {80, 30, 2});
    Box({20, 0, 0}, {2, 30, 80});
    Walk({1, 0, 1}, 3);
    const Vec3 settled = character.Position();
    EXPECT_NEAR(settled.x, 19 - 2.2f, 0.2);
    EXPECT_NEAR(settled.z, 19 - 2.2f, 0.2);
    Walk({1, 0, 1}, 0.5f);
    EXPECT_LT(Distance(character.Position(), settled), 0.01f);
    EXPECT_TRUE(controller.collisionFlags() & CollidedSides);

    // Along one wall at a slant, it slides.
    character.SetPosition({-20, -1, 10});
    Walk({1, 0, 1}, 1);
    EXPECT_NEAR(character.Position().z, 19 - 2.2f, 0.2);
    EXPECT_GT(character.Position().x, -14);
}

TEST_F(CharacterControllerTest, NeverPassesThroughAThinWall) {
    Box({0, 0, 20}, {80, 30, 0.2f});
    controller.Move({0, 0, 500});
    EXPECT_LT(character.Position().z, 20);
    controller.Move({0, 0, 1000});
    EXPECT_LT(character.Position().z, 20);
}

TEST_F(CharacterControllerTest, PushesItselfOutOfAnOverlap) {
    Box({3, -1, 0}, {2, 10, 10});
    controller.Move({});
    EXPECT_LT(character.Position().x, 2 - 2.2f + 0.01f);
}

TEST_F(CharacterControllerTest, IgnoresItsOwnCollidersAndIsHitLikeACapsule) {
    Object& held = Object::Create("Held", &character);
    held.SetLocalPosition({0, 0, 3});
    held.Add<BoxCollider>().SetSize({4, 4, 4});
    Walk({0, 0, 1}, 0.5f);
    EXPECT_GT(character.Position().z, 5);

    RayHit hit;
    const Vec3 at = character.Position();
    ASSERT_TRUE(physics.Raycast({at + Vec3{-20, 4.8f, 0}, Axis::Right}, 100, hit));
    EXPECT_EQ(hit.collider, &controller);
    EXPECT_NEAR(hit.point.x, at.x - 2.2f, 0.01);
    // Near the top the rounded cap is narrower than the radius.
    ASSERT_TRUE(physics.Raycast({at + Vec3{-20, 6.5f, 0}, Axis::Right}, 100, hit));
    EXPECT_GT(hit.point.x, at.x - 2.0f);
}

TEST_F(CharacterControllerTest, ScalesWithItsObject) {
    character.SetLocalScale(Vec3(0.5f));
    controller.stepOffset = 6.5f;  // 3.25 in the world
    character.SetPosition({0, 2, 0});
    Walk({}, 1);
    EXPECT_NEAR(character.Position().y, -8 + 3.5f, 0.1) << "7 high, pivot in the middle";

    Box({0, -8 + 1.5f, 20}, {40, 3, 20});
    Box({0, -8 + 2, 45}, {40, 4, 20});
    Walk({0, 0, 1}, 1.8f);
    EXPECT_NEAR(character.Position().y, -8 + 3 + 3.5f, 0.15) << "a step of 3 is climbed";
    Walk({0, 0, 1}, 1.5f);
    EXPECT_LT(character.Position().z, 35 - 1.1f + 0.2f) << "a 4 high one is too tall";

    RayHit hit;
    const Vec3 at = character.Position();
    ASSERT_TRUE(physics.Raycast({at + Vec3{0, 0, -20}, Axis::Forward}, 100, hit));
    EXPECT_NEAR(hit.point.z, at.z - 1.1f, 0.02) << "other rays meet the scaled capsule";
}

}  // namespace
}  // namespace veil
