/*
 * Plays seeking rounds with the first-person gun and checks what a shot, a drag or a new round
 * leaves behind in the scene. The round manager decides the mode, the gun reacts in its own
 * updates, and the camera, the animator and the on-screen controls follow the gun. That is why
 * tests start a round, step frames and then look. `Start` has to come before other uses of `gun`,
 * and scene objects that the gun should find ready-made have to exist before `Start`.
 */
#include "PlayerFixture.h"
#include "game/bots/BotHideController.h"
#include "game/common/SceneUI.h"
#include "game/player/Bullet.h"
#include "game/player/CameraController.h"
#include "game/player/GunHolder.h"
#include "game/player/Mode1FirstPersonGun.h"
#include "game/round/GameModeManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/Template.h"

namespace veil {
namespace {

struct Seeking : PlayerRoom {
    // The gun hangs from the right hand, a bone that the base room's constructor has already made.
    // Members are built in the order written, after the base, so the lookup finds it.
    Object& gunObject = Object::Create("gun", player.FindUnder("mixamorig:RightHand"));
    Object& wall = Object::Create("Walls_1");
    BotHideController& hiders = Object::Create("Hiders").Add<BotHideController>();
    GameModeManager& gmm = Object::Create("GameMode").Add<GameModeManager>();
    CameraController& view = camera.Add<CameraController>();
    // Null until `Start` runs; `Drag` uses it without a check.
    Mode1FirstPersonGun* gun = nullptr;

    Seeking() {
        // A gun 4 long with its barrel along +z, held inactive until gun mode.
        gunObject.Add<MeshRenderer>(std::make_shared<Mesh>(Primitives::Cube({1, 1, 4})))
            .SetSharedMaterial(std::make_shared<Material>("Gun"));
        gunObject.SetLocalPosition({0, 0, 2});
        gunObject.SetActive(false);
        player.Add<GunHolder>();
        wall.SetPosition({0, 0, 80});
        wall.Add<BoxCollider>().SetSize({300, 300, 2});
    }

    // The mesh is swapped before the gun component is created, so the barrel is measured on the
    // size the test asks for. The frame after it lets the component set itself up.
    void Start(const Vec3& gunSize = {1, 1, 4}) {
        gunObject.Get<MeshRenderer>()->mesh = std::make_shared<Mesh>(Primitives::Cube(gunSize));
        gun = &Object::Create("Controllers").Add<Mode1FirstPersonGun>();
        Frames(1);
    }

    void Drag(float dx, float dy) {
        PointerEvent drag;
        drag.delta = {dx, dy};
        gun->OnAimDrag(drag);
    }

    // Finds the shot by its object name and gives null when none is flying. Inside the tests this
    // name hides the class, which is why they write `veil::Bullet` for the type.
    Object* Bullet() { return FindActive("Bullet"); }
};

TEST_F(Seeking, OutsideASeekingRoundTheFireButtonOnlyPlaysTheShot) {
    Start();
    EXPECT_FALSE(FindActive("FireBtn")) << "the controls wait for gun mode";
    // Calling `Fire` directly stands in for a tap, since the button is hidden here. The trigger is
    // read before the next frame, while it is still set.
    gun->Fire();
    EXPECT_TRUE(anim.GetBool("GunFire"));
    Frames(1);
    EXPECT_EQ(Bullet(), nullptr);

    gmm.StartMode2();
    Frames(1);
    gun->Fire();
    Frames(1);
    EXPECT_EQ(Bullet(), nullptr) << "the hiding player has no gun";
}

TEST_F(Seeking, GunModeShowsTheGunAndShootsAlongTheBarrelWithATrail) {
    Start();
    gmm.StartMode1();
    Frames(2);
    EXPECT_TRUE(gunObject.ActiveSelf());
    EXPECT_TRUE(view.IsFirstPerson());
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(anim.GetLayerIndex("Gun")), 1);
    for (const char* control : {"FireBtn", "AimZone", "Crosshair"}) {
        EXPECT_TRUE(FindActive(control)) << control;
    }

    gun->Fire();
    Object* muzzle = gunObject.Child("MuzzlePoint");
    ASSERT_NE(muzzle, nullptr);
    // The cube is 4 long and centred on the gun, so its ends lie at z = -2 and 2. The gun sits 2
    // in front of the hand, which makes +2 the far end.
    EXPECT_NEAR(muzzle->LocalPosition().z, 2, 1e-4f)
        << "at the end of the barrel away from the hand";
    Object* bullet = Bullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->Get<TrailRenderer>());
    const float start = bullet->Position().z;
    // Six frames at 160 units a second are 16 units, well short of the wall's near face at z = 79,
    // so the bullet is still in flight when it is measured.
    Frames(6);
    EXPECT_NEAR(bullet->Position().z - start, 160 * 6 * FrameDt, 0.01f) << "straight ahead";

    gmm.ShowMenu();
    Frames(1);
    EXPECT_FALSE(gunObject.ActiveSelf());
    EXPECT_FALSE(view.IsFirstPerson());
    EXPECT_FALSE(FindActive("FireBtn"));
}

// A bullet made from the template keeps the speed it was made with and takes the gun's values
// only where its own are unset.
TEST_F(Seeking, ATemplateBulletKeepsItsOwnSpeedAndGetsATrail) {
    Start();
    // Zero stands for unset in `maxLife` and `radius`, so those two take the gun's 3 and 0.6,
    // while the speed of 200 is kept and gives 20 units in six frames. The template is called
    // "Shot", yet the shot must still be found as "Bullet".
    gun->bulletPrefab = std::make_shared<Template>("Shot", [](Object& shot) {
        veil::Bullet& made = shot.Add<veil::Bullet>();
        made.speed = 200;
        made.maxLife = 0;
        made.radius = 0;
    });
    gmm.StartMode1();
    Frames(2);
    gun->Fire();
    Object* bullet = Bullet();
    ASSERT_NE(bullet, nullptr);
    const auto& made = *bullet->Get<veil::Bullet>();
    EXPECT_FLOAT_EQ(made.maxLife, 3) << "the gun's lifetime where the template has none";
    EXPECT_FLOAT_EQ(made.radius, 0.6f) << "half the gun's bullet size";
    EXPECT_TRUE(made.passThroughProps);
    EXPECT_TRUE(bullet->Get<TrailRenderer>()) << "a trail where the template has none";
    const float start = bullet->Position().z;
    Frames(6);
    EXPECT_NEAR(bullet->Position().z - start, 200 * 6 * FrameDt, 0.01f);
}

// A canvas that the scene authored keeps its order and scale; a canvas made here gets the game's.
TEST_F(Seeking, AnAuthoredFireCanvasKeepsItsOwnOrderAndScale) {
    bool created = false;
    Object& authored = SceneUI::GetOrCreateCanvas("FireButtonCanvas", created);
    // The canvas is given no raycaster, so finding one later proves that the gun adds what is
    // lacking without touching the order and scale set here.
    Canvas& canvas = authored.Add<Canvas>();
    canvas.sortingOrder = 30;
    CanvasScaler& scaler = authored.Add<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    Start();
    EXPECT_EQ(canvas.sortingOrder, 30);
    EXPECT_EQ(scaler.referenceResolution, Vec2(1920, 1080));
    EXPECT_TRUE(authored.Get<GraphicRaycaster>()) << "taps reach it all the same";
    // No round has started, so the button exists but is hidden; `Child` finds it where
    // `FindActive` would not.
    EXPECT_EQ(authored.Child("FireBtn"), gun->fireBtn.Get());

    // The gun has made this canvas during `Start`, so the call just hands it back, as `created`
    // being false confirms.
    const Object& made = SceneUI::GetOrCreateCanvas("Mode1AimCanvas", created);
    EXPECT_FALSE(created);
    EXPECT_EQ(made.Get<Canvas>()->sortingOrder, 4) << "under the fire button's canvas";
    EXPECT_EQ(made.Get<CanvasScaler>()->referenceResolution, Vec2(1080, 1920));
}

// A round started by a timer begins after this frame's updates: the crosshair asks for the
// muzzle before gun mode has shown the gun.
TEST_F(Seeking, ARoundStartedAfterTheUpdatesStillPutsTheMuzzleAtTheBarrelsTip) {
    Start();
    gmm.After(0, [this] { gmm.StartMode1(); });
    Frames(1);
    EXPECT_FALSE(gunObject.ActiveSelf()) << "the gun shows on the next frame";
    Object* muzzle = gunObject.Child("MuzzlePoint");
    ASSERT_NE(muzzle, nullptr);
    // The gun is still inactive here, so its barrel has to be measured without relying on it being
    // shown. A muzzle placed wrongly now would stay wrong once the gun appears.
    EXPECT_NEAR(muzzle->LocalPosition().z, 2, 1e-4f);
    Frames(1);
    EXPECT_TRUE(gunObject.ActiveSelf());
}

// Height and length are both 4, so the longest side is a tie, and it has to go to the height.
// Either end of it is accepted, hence the absolute value.
TEST_F(Seeking, AGunAsTallAsItIsLongGetsItsMuzzleOnItsHeight) {
    Start({1, 4, 4});
    gmm.StartMode1();
    Frames(2);
    gun->Fire();
    Object* muzzle = gunObject.Child("MuzzlePoint");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_NEAR(std::abs(muzzle->LocalPosition().y), 2, 1e-4f);
    EXPECT_NEAR(muzzle->LocalPosition().z, 0, 1e-4f);
}

TEST_F(Seeking, DraggingTurnsFreelyButTiltsTheAimOnlySoFar) {
    Start();
    gmm.StartMode1();
    Frames(2);
    // 1000 pixels at 0.18 degrees make 180. The same drag upwards would also be 180 but is held at
    // 55, and 2000 pixels down are held at -35. The camera's pitch has to match the gun's.
    Drag(1000, 0);
    EXPECT_NEAR(ToEuler(player.Rotation()).y, 180, 0.01f) << "0.18 degrees a pixel";
    Drag(0, 1000);
    EXPECT_FLOAT_EQ(gun->aimPitch, 55);
    EXPECT_FLOAT_EQ(view.AimPitch(), 55);
    Drag(0, -2000);
    EXPECT_FLOAT_EQ(gun->aimPitch, -35);
}

TEST_F(Seeking, TheCrosshairMarksWhereTheBarrelsAimMeetsTheWallAndNoHigher) {
    Start();
    gmm.StartMode1();
    Frames(60);
    const auto crosshairOnScreen = [] {
        return FindActive("Crosshair")->Get<RectTransform>()->ScreenRect().Center();
    };
    Object* muzzle = gunObject.Child("MuzzlePoint");
    ASSERT_NE(muzzle, nullptr);
    RayHit hit;
    // The expected mark is worked out independently: a ray from the muzzle along the character's
    // level forward, then the hit point put on the screen. It holds for an aim pitch of 0, which
    // is why it comes before the drag.
    ASSERT_TRUE(Use<Physics>().Raycast(Ray{muzzle->Position(), player.Forward()}, 500, hit));
    const Vec3 expected = Camera::Main()->WorldToScreenPoint(hit.point);
    EXPECT_LT(glm::distance(crosshairOnScreen(), Vec2(expected)), 1.5f);

    Drag(0, 1000);
    Frames(60);
    // With the aim at its upper limit the mark would climb out of reach, so it is held at 0.78 of
    // a height of 720, which is 561.6.
    EXPECT_LE(crosshairOnScreen().y, 0.78f * 720 + 0.01f);
}

TEST_F(Seeking, EveryNewSeekingRoundStartsStandingWithALevelAim) {
    Start();
    gmm.StartMode1();
    Frames(2);
    gun->ToggleProne();
    // 200 pixels tilt the aim by 36 degrees, inside the limits, so a pitch carried over into the
    // next round would show.
    Drag(0, 200);
    anim.SetInteger("Pose", 3);
    Frames(2);
    EXPECT_TRUE(anim.GetBool("Nam"));
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(anim.GetLayerIndex("Gun")), 0);

    // The mode does not change here, so a reset tied to a change of mode would miss this start.
    gmm.StartMode1();  // the replay, with no home state between
    Frames(2);
    EXPECT_FALSE(gun->prone);
    EXPECT_FALSE(anim.GetBool("Nam"));
    EXPECT_FLOAT_EQ(gun->aimPitch, 0);
    EXPECT_FLOAT_EQ(view.AimPitch(), 0);
    EXPECT_EQ(anim.GetInteger("Pose"), 0);
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(anim.GetLayerIndex("Gun")), 1);
}

}  // namespace
}  // namespace veil
