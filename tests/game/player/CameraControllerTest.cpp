/*
 * Runs the camera controller in a small stepped world and reads back where the camera ends up. A
 * test sets a view or an input, steps frames of 1/60 s, then compares positions, distances or
 * angles with worked numbers. The frames between a call and its check matter, because the orbit,
 * the seeker's view and the spot view ease towards their goals, so a check made too early reads a
 * camera still on its way. The last test follows the same scouting state through to the button
 * icon that shows it.
 */
#include "PlayerFixture.h"
#include "game/common/GeneratedSprites.h"
#include "game/player/CameraController.h"
#include "game/player/ScoutCamButtonIcon.h"
#include "game/player/SeekerCamProfile.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"

namespace veil {
namespace {

struct Following : PlayerRoom {
    CameraController& view = camera.Add<CameraController>();

    // The base room has built the camera and the character before `view` is added, so this first
    // frame already puts the camera on its orbit. The tests start from that settled place.
    Following() { Frames(1); }
};

// The expected offset is a distance of 33 tilted by 22 degrees: 33 * sin 22 = 12.362 up and 33 *
// cos 22 = 30.597 back, measured from a pivot 2 above the character.
TEST_F(Following, TheOrbitSitsBehindAndAboveAndTheWheelZoomsByWholeNotches) {
    const Vec3 offset = camera.Position() - (player.Position() + Vec3(0, 2, 0));
    EXPECT_NEAR(offset.y, 12.362f, 0.01f);
    EXPECT_NEAR(-offset.z, 30.597f, 0.01f);
    EXPECT_NEAR(offset.x, 0, 0.001f);

    // A turn counts by its sign, 5 units a frame, whatever its size: from 33, 0.2 gives 28 and 3
    // gives 23. The step from 13 stops at the near limit of 12, and -9 still moves back by just 5,
    // to 17.
    const struct {
        float notches, distance;
    } turns[] = {{0.2f, 28}, {3, 23}, {-1, 28}, {1, 23}, {1, 18}, {1, 13}, {1, 12}, {-9, 17}};
    for (const auto& turn : turns) {
        Use<Input>().Wheel(turn.notches);
        Frames(1);
        EXPECT_FLOAT_EQ(view.distance, turn.distance) << turn.notches;
    }
    // `Zoom` takes a change of distance, so a positive value moves away, the reverse of a wheel
    // notch. Twenty steps of 5 from 17 would reach 117 and are held at the far limit of 60.
    for (int i = 0; i < 20; ++i) view.Zoom(5);
    EXPECT_FLOAT_EQ(view.distance, 60);
}

// The fingers go from 200 to 300 pixels apart, which takes 33 down to 25, or 0.08 units a pixel.
TEST_F(Following, APinchZoomsFromItsSecondFrameOn) {
    Input& input = Use<Input>();
    input.PointerDown(1, {100, 100});
    Frames(1);
    input.PointerDown(2, {300, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(view.distance, 33) << "the first two-finger frame only measures";
    input.PointerMove(2, {400, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(view.distance, 25) << "spreading 100 pixels zooms in by 8";
    input.PointerUp(2);
    Frames(1);
    // The new gap is 50 pixels. Measured against the 300 of the old pinch it would zoom out by 20,
    // so the stored gap has to be dropped when a finger lifts.
    input.PointerDown(2, {150, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(view.distance, 25) << "a new pinch starts without a jump";
}

TEST_F(Following, SmallRisesAreEasedAndTeleportsFollowedAtOnce) {
    // The orbit looks straight at its target, 2 above the pivot.
    const auto looksAt = [&](float y) {
        return AngleBetween(camera.Forward(), Vec3(0, y, 0) - camera.Position()) < 0.01f;
    };
    // With the capsule off, the character's position is just what the test sets. It rises by 4
    // first, which is eased, then by 37, which is followed within the one frame.
    capsule.SetEnabled(false);
    player.SetPosition({0, 3, 0});
    Frames(1);
    EXPECT_FALSE(looksAt(3 + 2)) << "a stair-sized rise is eased";
    player.SetPosition({0, 40, 0});
    Frames(1);
    EXPECT_TRUE(looksAt(40 + 2)) << "a fall or teleport moves the pivot at once";
}

TEST_F(Following, TheSeekersViewStopsInFrontOfWallsButNotOfCharacters) {
    view.SetFirstPerson(true);
    // No sideways offset keeps the camera straight behind the character, so its z alone tells how
    // far back it stands.
    view.tpsSide = 0;
    Object& bot = Object::Create("Bot");
    bot.SetPosition({0, 4, -5});
    auto& body = bot.Add<CharacterController>();
    body.radius = 2;
    body.height = 6;
    Frames(120);
    EXPECT_NEAR(camera.Position().z, -10, 0.01f) << "a bot in the way changes nothing";

    // The bot goes before the wall comes, so the second distance is the wall's doing alone. The
    // wall is 2 deep around z = -7, its near face is at -6, and half a unit before that is -5.5.
    bot.SetActive(false);
    Object& wall = Object::Create("Walls_2");
    wall.SetPosition({0, 0, -7});
    wall.Add<BoxCollider>().SetSize({40, 40, 2});
    Frames(120);
    EXPECT_NEAR(camera.Position().z, -5.5f, 0.01f) << "half a unit in front of the wall";
}

TEST_F(Following, LeavingTheSeekersViewWhileLyingDownStartsTheNextOneStanding) {
    player.Add<SeekerCamProfile>();
    PlayerRef::SetActive(&player);
    view.SetFirstPerson(true);
    Frames(60);
    // The standing height is measured after a second of easing rather than written as a number, so
    // the test holds whatever height the profile gives.
    const float standing = camera.Position().y;
    view.SetProne(true);
    view.SetAimPitch(20);
    Frames(60);
    EXPECT_LT(camera.Position().y, standing - 2) << "the profile's drop when lying down";
    // Leaving the view has to clear both the lying pose and the aim pitch. The pitch is read back
    // at once, the pose through the camera's height after the view is entered again.
    view.SetFirstPerson(false);
    EXPECT_FLOAT_EQ(view.AimPitch(), 0);
    view.SetFirstPerson(true);
    Frames(120);
    EXPECT_NEAR(camera.Position().y, standing, 0.01f);
}

TEST_F(Following, TheSpotViewPullsStraightBackOnceAndEndsAtItsFullDistance) {
    view.SetFreeLook(true);
    // From the focus itself there is no line to pull back along, so a default direction has to
    // stand in, and the starting distance of 0 is raised to 6 before the 30 is added.
    camera.SetPosition(player.Position() + Vec3(0, 3, 0));  // on the focus itself
    view.SetSpotView(nullptr, &player);
    EXPECT_FALSE(view.FreeLook()) << "a spot ends the scouting";
    Frames(90);
    // A call that began the pull-back afresh would add its 30 to the distance already reached.
    // Ending at 36 shows that the repeated call leaves the running movement alone.
    view.SetSpotView(nullptr, &player);  // renewed every frame; the pull-back goes on
    Frames(150);
    const Vec3 fromFocus = camera.Position() - (player.Position() + Vec3(0, 3, 0));
    EXPECT_NEAR(Length(fromFocus), 36, 0.05f) << "at least 6, plus 30";
    EXPECT_NEAR(glm::normalize(fromFocus).y, 0.7071f, 0.001f) << "up and behind at 45 degrees";
    view.ClearSpotView();
    EXPECT_FALSE(view.IsSpotView());
}

TEST_F(Following, TheSpotViewPullsItsFullDistanceBackWhateverStandsOnItsLine) {
    // A coat stand halfway out and the room's near wall, both across the camera's line.
    Object& stand = Object::Create("CoatStand");
    stand.SetPosition({0, 8, -15});
    stand.Add<BoxCollider>().SetSize({2, 30, 2});
    Object& wall = Object::Create("Walls_1");
    wall.SetPosition({0, 0, -30});
    wall.Add<BoxCollider>().SetSize({200, 100, 2});
    const Vec3 focus = player.Position() + Vec3(0, 3, 0);
    // The first row starts about 32.6 from the focus and ends near 62.6. In the second the offset
    // (0, 1.8, -2.4) is 3 long, is raised to 6 and ends at 36.
    const struct {
        Vec3 camera;
        float endDistance;
    } cases[] = {
        {camera.Position(), Distance(camera.Position(), focus) + 30},  // the usual orbit
        {focus + Vec3(0, 1.8f, -2.4f), 36},  // 3 from the focus starts from 6
    };
    for (const auto& c : cases) {
        view.ClearSpotView();
        // The frame runs before the camera is placed, because the following view moves the camera
        // when it updates and would undo the chosen start.
        Frames(1);
        camera.SetPosition(c.camera);
        const Vec3 out = Normalized(c.camera - focus);
        view.SetSpotView(nullptr, &player);
        Frames(60);
        EXPECT_LT(Distance(camera.Position(), focus), c.endDistance - 5) << "eased in, not jumped";
        Frames(180);
        EXPECT_NEAR(Distance(camera.Position(), focus), c.endDistance, 0.05f);
        EXPECT_NEAR(Dot(Normalized(camera.Position() - focus), out), 1, 1e-4f) << "on its line";
    }
}

// The floor's top is at -8. The ledge's underside is at -3.6, just 4.4 above it, so it is passed
// over and the roof falls back to -6 + 60 = 54.
TEST_F(Following, TheScoutStaysBetweenTheFloorAndARoofThatIsHighEnough) {
    Object& ledge = Object::Create("Roof");
    ledge.SetPosition({0, -3.5f, 0});  // under 5 above the floor: too low to be a roof
    ledge.Add<BoxCollider>().SetSize({4, 0.2f, 4});
    Object& bot = Object::Create("Bot");
    bot.SetPosition({0, 20, 0});
    bot.Add<CharacterController>();
    bot.Add<Animator>();
    capsule.SetEnabled(false);
    player.SetPosition({0, -6, 0});
    Frames(1);
    view.SetFreeLook(true);
    EXPECT_FLOAT_EQ(view.ScoutFloorY(), -8);
    EXPECT_FLOAT_EQ(view.ScoutRoofY(), 54) << "the character's height plus 60; the bot is not it";

    ledge.SetPosition({0, 10, 0});
    // Scouting is left and entered again so that the limits are taken with the ledge in its new
    // place, where its underside is 10 - 0.1 = 9.9.
    view.SetFreeLook(false);
    view.SetFreeLook(true);
    EXPECT_NEAR(view.ScoutRoofY(), 9.9f, 0.01f);
    for (int i = 0; i < 30; ++i) {
        view.PanFree({0, -1}, FrameDt);
        Frames(1);
        EXPECT_FLOAT_EQ(view.FreePivot().y, -6) << "too low for the margins: held at the floor's";
    }
}

TEST_F(Following, TheScoutIconFollowsTheScoutingWithinAFrame) {
    const auto authored = GeneratedSprites::Disc();
    const auto scouting = GeneratedSprites::Triangle();
    Object& button = Object::Create("ButtonCamera");
    Image& image = button.Add<Image>();
    image.sprite = authored;
    auto& icon = button.Add<ScoutCamButtonIcon>();
    icon.onSprite = scouting;  // and no icon for following
    Frames(1);
    EXPECT_EQ(image.sprite, authored) << "kept until scouting first starts";
    view.ToggleFreeLook();
    Frames(1);
    EXPECT_EQ(image.sprite, scouting);
    view.ToggleFreeLook();
    Frames(1);
    EXPECT_EQ(image.sprite, scouting) << "with no icon for following, the scouting one stays";
    // The new icon is set while following, and the test then goes once through scouting and back,
    // a frame after each switch, before it expects the icon to show.
    icon.offSprite = authored;
    view.ToggleFreeLook();
    Frames(1);
    view.ToggleFreeLook();
    Frames(1);
    EXPECT_EQ(image.sprite, authored);
}

}  // namespace
}  // namespace veil
