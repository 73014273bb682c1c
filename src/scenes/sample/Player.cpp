#include "scenes/sample/Builders.h"
#include "scenes/sample/MatchLayout.h"
#include "game/common/SceneUI.h"
#include "game/common/UIDrag.h"
#include "game/common/UiBuild.h"
#include "game/player/CameraController.h"
#include "game/player/GunHolder.h"
#include "game/player/JoystickMover.h"
#include "game/player/Mode1FirstPersonGun.h"
#include "game/player/ScoutCamButtonIcon.h"
#include "game/player/SeekerCamProfile.h"
#include "game/player/WallClimber.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/ui/Joystick.h"

namespace veil::scenes::sample {

namespace {

/// The capsule of a character 14 high with its pivot at its middle, its seeker's view and its
/// gun.
void AddBody(Object& character, float gripHeight) {
    auto& capsule = character.Add<CharacterController>();
    capsule.radius = 2.2f;
    capsule.height = 14;
    capsule.center = {};
    capsule.slopeLimit = 45;

    // Our characters have large heads that hide the gun from straight behind: the view rises
    // over the head and stands off to the right, where the gun shows beside it.
    auto& view = character.Add<SeekerCamProfile>();
    view.tpsHeight = 9;
    view.tpsBack = 12;
    view.tpsSide = 5.5f;
    view.tpsLookAhead = 16;
    view.tpsLookHeight = 5;
    view.tpsLookSide = 2.5f;
    // Lying down the body is low and the view stays behind it rather than over the head.
    view.proneHeightDrop = 4;
    view.proneLookDrop = 3;
    view.proneBack = 10;

    // The bots hold their copy of the gun as this character's hand holds its own.
    auto& holder = character.Add<GunHolder>();
    holder.localPosition = {0.05f, gripHeight, 0.1f};
    holder.localEuler = {70.31f, 88.25f, 91.75f};
    holder.localScale = {1, 1, 1};
}

Object& Canvas(const char* name, int order) {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas(name, created);
    UiBuild::MakeOverlayCanvas(canvas, order, layout::Landscape, 1);
    return canvas;
}

Object& Icon(Object& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 position,
             float size) {
    Object& object = Object::Create(name, &parent);
    UiBuild::Place(object, anchor, position, {size, size});
    UiBuild::AddImage(object, UiBuild::LoadSprite(sprite)).preserveAspect = true;
    return object;
}

Button& IconButton(Object& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 position,
                   float size) {
    return UiBuild::AddButton(Icon(parent, name, sprite, anchor, position, size));
}

/// A button that acts while it is held, through pointer down and up.
void HoldButton(Object& parent, const char* name, const char* sprite, Vec2 position,
                JoystickMover& mover, void (JoystickMover::*down)(const PointerEvent&)) {
    Button& button = IconButton(parent, name, sprite, {0, 0}, position, layout::RotateArrowSize);
    auto& relay = button.Owner().Add<UIDrag>();
    const Ref<JoystickMover> target = &mover;
    relay.cb = [target, down](const PointerEvent& event) {
        if (target) (target.Get()->*down)(event);
    };
    relay.onUp = [target](const PointerEvent& event) {
        if (target) target->EvtRotateUp(event);
    };
}

void BuildMoveControls(JoystickMover& mover, CameraController& camera) {
    Object& canvas = Canvas("PlayerControlsCanvas", 6);
    Joystick::Build(canvas, UiBuild::LoadSprite("JoystickBase"),
                    UiBuild::LoadSprite("JoystickKnob"), layout::JoystickCentre,
                    layout::JoystickSize);

    Button& toggle = IconButton(canvas, "Btn_XoayNhanVat", "RotOff", {0, 0},
                                layout::RotateToggleCorner, layout::RotateToggleSize);
    toggle.onClick.AddPersistent(mover, [m = Ref(&mover)] { m->ToggleRotateButtons(); });
    mover.rotOnSprite = UiBuild::LoadSprite("RotOn");
    mover.rotOffSprite = UiBuild::LoadSprite("RotOff");
    HoldButton(canvas, "ButtonRotationLeft", "RotateLeft", layout::RotateLeftCorner, mover,
               &JoystickMover::EvtRotateLeftDown);
    HoldButton(canvas, "ButtonRotationRight", "RotateRight", layout::RotateRightCorner, mover,
               &JoystickMover::EvtRotateRightDown);

    // Centred on the column of the paint and pose gates below it.
    constexpr float scoutSize = 130;
    Button& scout = IconButton(
        canvas, "ButtonCamera", "ScoutOff", {1, 1},
        {layout::RightColumn + scoutSize / 2, -(layout::ScoutCameraFromTop - scoutSize / 2)},
        scoutSize);
    scout.onClick.AddPersistent(camera, [c = Ref(&camera)] { c->ToggleFreeLook(); });
    auto& icon = scout.Owner().Add<ScoutCamButtonIcon>();
    icon.onSprite = UiBuild::LoadSprite("ScoutOn");
    icon.offSprite = UiBuild::LoadSprite("ScoutOff");
}

/// Authored so that the climb buttons share the landscape scale of the other controls, and stand
/// in the right-hand column below the gates, clear of the pose panel; the climber gives them their
/// looks.
void BuildClimbButtons() {
    Object& canvas = Canvas("ClimbButtonsCanvas", 7);
    constexpr float size = 150;
    for (const auto& [name, fromBottom] : {std::pair{"ClimbUp", layout::ClimbUpFromBottom},
                                           std::pair{"ClimbDown", layout::ClimbDownFromBottom}}) {
        UiBuild::Place(Object::Create(name, &canvas), {1, 0}, {0.5f, 0.5f},
                       {layout::RightColumn, fromBottom}, {size, size});
    }
}

/// The seeker's buttons sit on the fire canvas, where the gun finds them.
void BuildGunControls(JoystickMover& mover, Mode1FirstPersonGun& gun) {
    Object& canvas = Canvas("FireButtonCanvas", 8);
    Button& fire = IconButton(canvas, "FireBtn", "FireBg", {1, 0.5f}, {-80, -40}, 200);
    fire.onClick.AddPersistent(gun, [g = Ref(&gun)] { g->Fire(); });
    gun.fireBgSprite = UiBuild::LoadSprite("FireBg");
    gun.gunIcon = UiBuild::LoadSprite("GunIcon");

    Button& jump = IconButton(canvas, "Jump", "Jump", {1, 0.5f}, {-380, -170}, 140);
    jump.onClick.AddPersistent(mover, [m = Ref(&mover)] { m->Jump(); });
    Button& prone = IconButton(canvas, "btnnam", "NamOff", {1, 0.5f}, {-180, -260}, 130);
    prone.onClick.AddPersistent(gun, [g = Ref(&gun)] { g->ToggleProne(); });
    gun.namOnSprite = UiBuild::LoadSprite("NamOn");
    gun.namOffSprite = UiBuild::LoadSprite("NamOff");
}

}  // namespace

void BuildPlayer() {
    // Ragdolls are the only bodies in the game. They fall under the pull that the walking
    // character feels, so that a shot one lands within its three seconds instead of floating.
    Use<Physics>().gravity = {0, -70, 0};

    const std::pair<const char*, float> characters[] = {{"Vuzo", -0.45f}, {"Vavi", -0.4f}};
    for (const auto& [name, grip] : characters) {
        if (Object* character = FindInScene(name)) AddBody(*character, grip);
    }

    // Controllers live on a root of their own that is never switched off.
    Object& controllers = Object::Create("PlayerControllers");
    auto& mover = controllers.Add<JoystickMover>();
    auto& climber = controllers.Add<WallClimber>();
    climber.climbUpIcon = UiBuild::LoadSprite("ClimbUpIcon");
    climber.climbDownIcon = UiBuild::LoadSprite("ClimbDownIcon");
    auto& gun = controllers.Add<Mode1FirstPersonGun>();

    Object* mainCamera = FindInScene("Main Camera");
    CameraController& camera =
        (mainCamera ? *mainCamera : Object::Create("Main Camera")).Add<CameraController>();

    BuildClimbButtons();
    BuildMoveControls(mover, camera);
    BuildGunControls(mover, gun);
}

}  // namespace veil::scenes::sample
