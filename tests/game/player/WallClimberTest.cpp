#include "PlayerFixture.h"
#include "game/bots/BotSeekController.h"
#include "game/player/CameraController.h"
#include "game/player/ClimbHold.h"
#include "game/player/WallClimber.h"
#include "engine/scene/Find.h"

namespace veil {
namespace {

/// The hiding player in a hunt with no seekers, so that climbing is allowed.
struct Climbing : PlayerRoom {
    WallClimber* climber = nullptr;
    BotSeekController& seek = Object::Create("BotControllers").Add<BotSeekController>();
    CameraController& view = camera.Add<CameraController>();

    Climbing() {
        seek.playerScaleInMode2 = 1;
        climber = &Object::Create("Controllers").Add<WallClimber>();
        world.Run(0);
        seek.StartSeeking();
        Frames(1);
    }

    /// A solid block whose face toward the player rises from the floor `ahead` of it, leaning
    /// back so that its normal lies `slope` degrees from straight up.
    Object& Slope(const char* name, float slope, float ahead) {
        const float a = slope * Deg2Rad;
        const Vec3 normal{0, std::cos(a), -std::sin(a)};
        const Vec3 along{0, std::sin(a), std::cos(a)};
        Object& block = Object::Create(name);
        block.SetPose(Vec3(0, -8, ahead) - normal * 20.0f, LookRotation(-normal, along));
        block.Add<BoxCollider>().SetSize({40, 40, 40});
        return block;
    }

    static bool Shown(const char* button) { return FindActive(button) != nullptr; }
    /// A thumb on one of the hold buttons, through its relay.
    static void Hold(const char* button, bool down) {
        auto* relay = FindActive(button)->Get<ClimbHold>();
        if (down) {
            relay->OnPointerDown({});
        } else {
            relay->OnPointerUp({});
        }
    }
};

TEST_F(Climbing, OnlySteepSolidSurfacesInReachAreWalls) {
    const struct {
        const char* name;
        float slope, ahead;
        bool wall;
    } cases[] = {
        {"Ramp", 45, 1, false},       {"SteepRamp", 50, 1, true},   {"Wardrobe", 90, 3, true},
        {"FarWall", 90, 4.5f, false}, {"Floor_Step", 90, 3, false},
    };
    for (const auto& c : cases) {
        Object& surface = Slope(c.name, c.slope, c.ahead);
        if (std::string(c.name) == "Floor_Step") surface.tag = "Ground";
        Frames(1);
        EXPECT_EQ(climber->BlocksRotation(), c.wall) << c.name;
        EXPECT_EQ(Shown("ClimbUp"), c.wall) << c.name << ": the buttons show with a wall in reach";
        surface.Destroy();
        Frames(1);
    }

    Object& bot = Object::Create("Bot");
    bot.SetPosition({0, -1, 3});
    bot.Add<Animator>();
    bot.Add<BoxCollider>().SetSize({4, 14, 1});
    Frames(1);
    EXPECT_FALSE(climber->BlocksRotation()) << "a character is never climbed";
}

TEST_F(Climbing, UpAWardrobeAcrossItsTopAndDownOntoIt) {
    Object& wardrobe = Object::Create("Wardrobe");
    wardrobe.SetPosition({0, -3, 8});
    wardrobe.Add<BoxCollider>().SetSize({20, 10, 10});  // top at 2, front face 3 ahead
    Frames(1);
    Hold("ClimbUp", true);
    Frames(1);
    ASSERT_TRUE(climber->IsOnWall());
    Frames(150);
    Hold("ClimbUp", false);
    const float hover = player.Position().y;
    EXPECT_GT(hover, 2 + 5) << "above the top edge: no probe finds the face any more";
    EXPECT_EQ(anim.GetInteger("Pose"), 0) << "no climbing pose on top";

    PlayerRoom::Hold(0, 1);
    Frames(60);
    PlayerRoom::Hold(0, 0);
    EXPECT_GT(player.Position().z, 5) << "the stick moves it across the top";
    EXPECT_NEAR(player.Position().y, hover, 0.01f) << "without falling";
    EXPECT_TRUE(climber->IsOnWall());

    Hold("ClimbDown", true);
    Frames(1);
    Hold("ClimbDown", false);
    EXPECT_FALSE(climber->IsOnWall());
    EXPECT_NEAR(player.Position().y, 2, 0.01f) << "rested on the wardrobe, not the floor";
}

// Without a pose picker the climbing pose is the climber's own: set on the wall, cleared when it
// lets go. Scouting only suspends the climb; the end of the hunt and a catch put it down.
TEST_F(Climbing, ScoutingSuspendsAClimbThatTheEndOfTheHuntOrACatchEnds) {
    Object& wardrobe = Object::Create("Wardrobe");
    wardrobe.SetPosition({0, 2, 8});
    wardrobe.Add<BoxCollider>().SetSize({20, 20, 10});
    Frames(1);
    const auto climb = [&] {
        Hold("ClimbUp", true);
        Frames(30);
        ASSERT_TRUE(climber->IsOnWall());
        EXPECT_EQ(anim.GetInteger("Pose"), 1) << "the climbing pose";
    };
    climb();

    view.SetFreeLook(true);
    Frames(1);
    const float hanging = player.Position().y;
    Frames(30);
    EXPECT_FALSE(Shown("ClimbUp")) << "scouting hides the buttons";
    EXPECT_TRUE(climber->IsOnWall()) << "and leaves the character on the wall";
    EXPECT_FLOAT_EQ(player.Position().y, hanging) << "with the held button let go";
    view.SetFreeLook(false);
    Frames(30);
    EXPECT_FLOAT_EQ(player.Position().y, hanging);

    seek.StopMode();
    Frames(1);
    EXPECT_FALSE(climber->IsOnWall()) << "the end of the hunt ends the climb";
    EXPECT_EQ(anim.GetInteger("Pose"), 0);
    EXPECT_NEAR(player.Position().y, -8, 0.05f) << "back on the floor, its pivot for its feet";
    EXPECT_FALSE(Shown("ClimbUp"));

    seek.StartSeeking();
    Frames(1);
    climb();
    Hold("ClimbUp", false);
    climber->DropToGround();
    EXPECT_FALSE(climber->IsOnWall());
    EXPECT_EQ(anim.GetInteger("Pose"), 0);
    EXPECT_NEAR(player.Position().y, -8, 0.05f);
}

}  // namespace
}  // namespace veil
