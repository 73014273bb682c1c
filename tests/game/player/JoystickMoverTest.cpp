/*
 * Steers a character with held direction keys and checks its speed, its jumps, its step height and
 * the moments when something else takes control. The mover sits on an object of its own and moves
 * the player each frame, so most checks come after stepped frames; jumps and round resets are read
 * straight after the call, because they act at once. The camera's mode decides what the stick
 * does: walk, strafe or pan the scout camera.
 */
#include "PlayerFixture.h"
#include "game/player/CameraController.h"
#include "game/player/JoystickMover.h"
#include "game/round/GameModeManager.h"

namespace veil {
namespace {

struct Walking : PlayerRoom {
    JoystickMover& mover = Object::Create("Controllers").Add<JoystickMover>();
};

TEST_F(Walking, ReleasingTheStickCoastsToAStopInAFewFrames) {
    Hold(0, 1);
    Frames(60);
    EXPECT_FLOAT_EQ(Length(mover.Velocity()), 12);
    EXPECT_GT(player.Position().z, 8) << "walked away from the camera";
    EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 1);

    Hold(0, 0);
    // Eight frames take off 80 * 8 / 60 = 10.7 and leave about 1.3. Two more would pass zero, so
    // the speed has to stop at exactly 0 and not swing the other way.
    Frames(8);  // 12 units a second lost at 80 a second squared takes 0.15 s.
    EXPECT_GT(Length(mover.Velocity()), 1);
    Frames(2);
    EXPECT_EQ(mover.Velocity(), Vec3());
    EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 0);
}

TEST_F(Walking, StandingSpeedAndTheClimbableStepFollowTheScale) {
    Frames(30);
    // A standing character keeps a downward speed: it is set back to -2 and then gains one frame
    // of gravity at 70, about -3.17 in all. A reading of 0 therefore means something other than
    // standing.
    EXPECT_FLOAT_EQ(mover.VerticalSpeed(), -2 - 70 * FrameDt) << "pressed to the floor";
    EXPECT_FLOAT_EQ(capsule.stepOffset, 4);

    // The rows fit the lesser of 4 / scale and height * scale - 0.5: 8 and 0.5 give 0.5, 4 and
    // 13.5 give 4, 8 and 6.5 give 6.5.
    const struct {
        float scale, height, step;
    } cases[] = {{0.5f, 2, 0.5f}, {1, 14, 4}, {0.5f, 14, 6.5f}};
    for (const auto& c : cases) {
        player.SetLocalScale(Vec3(c.scale));
        capsule.height = c.height;
        Frames(1);
        EXPECT_FLOAT_EQ(capsule.stepOffset, c.step) << c.scale << " " << c.height;
    }
}

TEST_F(Walking, AWedgedCharacterIsPutBackOnlyOnceItHasMovedFreely) {
    Object& wall = Object::Create("Walls_1");
    wall.SetPosition({0, 0, 12});
    wall.Add<BoxCollider>().SetSize({40, 40, 2});
    Hold(0, 1);
    Frames(60);  // walks up to the wall, then pushes without progress
    float stuckFor = 0;
    // A vertical speed of exactly 0 marks the frame of the snap back, since standing keeps it
    // below 0. The limit of 2 seconds ends the loop if that never comes, and the check for 0.7
    // then fails.
    while (mover.VerticalSpeed() != 0 && stuckFor < 2) {
        Frames(1);
        stuckFor += FrameDt;
    }
    EXPECT_GT(stuckFor, 0.4f);
    EXPECT_LT(stuckFor, 0.7f) << "snapped back within the wedge time";
    EXPECT_TRUE(mover.HasFreePosition());

    // Starting against the wall there is nowhere to go back to.
    mover.ResetMotion();
    // The key is still held, so the character goes on pushing at the wall. With its free position
    // forgotten it must not be snapped back, and its downward speed stays.
    Frames(60);
    EXPECT_FALSE(mover.HasFreePosition());
    EXPECT_NE(mover.VerticalSpeed(), 0);
}

TEST_F(Walking, JumpsOnlyFromTheGroundAndNeverWhileSomethingElseHoldsTheCharacter) {
    auto& gmm = Object::Create("GameMode").Add<GameModeManager>();
    auto& view = camera.Add<CameraController>();
    Frames(10);
    gmm.StartMode1();

    gmm.SetPlayerFrozen(true);
    mover.Jump();
    // `Jump` sets the speed at once, so a refused jump can be told without stepping a frame.
    EXPECT_LE(mover.VerticalSpeed(), 0) << "frozen";
    Frames(1);
    EXPECT_FALSE(stick->Owner().ActiveSelf()) << "the stick hides while frozen";
    gmm.SetPlayerFrozen(false);
    Frames(1);
    EXPECT_TRUE(stick->Owner().ActiveSelf());

    view.SetFreeLook(true);
    mover.Jump();
    EXPECT_LE(mover.VerticalSpeed(), 0) << "scouting";
    view.SetFreeLook(false);

    mover.Jump();
    // 33.466 is the root of 2 * 70 * 8, the take-off speed that rises 8 units under a gravity of
    // 70. The flight lasts about 0.96 s, or 57 frames, so the 96 stepped below are enough to land.
    EXPECT_NEAR(mover.VerticalSpeed(), 33.466f, 0.001f);
    Frames(6);
    const float rising = mover.VerticalSpeed();
    mover.Jump();
    EXPECT_LT(mover.VerticalSpeed(), rising + 0.001f) << "no second jump in the air";
    Frames(90);
    EXPECT_NEAR(player.Position().y, -1, 0.2f) << "back on the floor";
}

TEST_F(Walking, ScoutingPansTheCameraWhileTheCharacterStillFalls) {
    auto& view = camera.Add<CameraController>();
    // From 10 down to -1 takes about 0.56 s at 70, so the 60 frames cover the whole fall while the
    // stick is held.
    player.SetPosition({0, 10, 0});
    Frames(1);
    view.SetFreeLook(true);
    const Vec3 pivot = view.FreePivot();
    Hold(1, 0);
    Frames(60);
    EXPECT_NEAR(player.Position().x, 0, 0.001f) << "the stick does not walk";
    EXPECT_NEAR(player.Position().y, -1, 0.2f) << "but the character lands";
    EXPECT_GT(view.FreePivot().x, pivot.x + 30) << "it pans the scout camera";
}

TEST_F(Walking, TheSeekersViewStrafesWithoutTurning) {
    auto& view = camera.Add<CameraController>();
    Frames(1);
    view.SetFirstPerson(true);
    Hold(1, 0);
    Frames(30);
    EXPECT_GT(player.Position().x, 3);
    EXPECT_NEAR(player.Position().z, 0, 0.01f);
    EXPECT_FLOAT_EQ(AngleBetween(player.Rotation(), Quat()), 0);
}

TEST_F(Walking, HeldRotateButtonsTurnTheCharacterUntilTheirToggleGoes) {
    // The toggle and both buttons exist before the mover's first frame, in which it hides the
    // buttons.
    Object& toggle = Object::Create("Btn_XoayNhanVat");
    Object& left = Object::Create("ButtonRotationLeft");
    Object::Create("ButtonRotationRight");
    Frames(1);
    EXPECT_FALSE(left.ActiveSelf()) << "hidden at start";
    mover.ToggleRotateButtons();
    EXPECT_TRUE(left.ActiveSelf());
    mover.StartRotateRight();
    Frames(30);
    // Half a second at 120 degrees turns by -60, which reads as 300.
    EXPECT_NEAR(ToEuler(player.Rotation()).y, 300, 0.5f) << "120 degrees a second anticlockwise";
    toggle.SetActive(false);
    Frames(1);
    EXPECT_FALSE(left.ActiveSelf());
    const Quat held = player.Rotation();
    Frames(10);
    EXPECT_FLOAT_EQ(AngleBetween(player.Rotation(), held), 0) << "hiding lets go";
}

TEST_F(Walking, ANewRoundStartsWithNoSpeedNoScoutingAndNowhereToSnapBackTo) {
    auto& gmm = Object::Create("GameMode").Add<GameModeManager>();
    auto& view = camera.Add<CameraController>();
    Frames(1);
    gmm.StartMode2();
    Hold(0, 1);
    Frames(30);
    ASSERT_TRUE(mover.HasFreePosition());
    view.SetFreeLook(true);

    // The checks follow without a frame between, so the reset has to happen within the call. The
    // key is still held, and a frame would build up speed again.
    gmm.StartMode2();  // the replay, with no home state between
    EXPECT_FALSE(view.FreeLook());
    EXPECT_EQ(mover.Velocity(), Vec3());
    EXPECT_FALSE(mover.HasFreePosition());
    EXPECT_FLOAT_EQ(mover.VerticalSpeed(), 0);
}

}  // namespace
}  // namespace veil
