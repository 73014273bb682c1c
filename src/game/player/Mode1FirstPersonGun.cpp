/*
 * Switches the seeking player's gun view on and off as the round state changes, and keeps aim, arm
 * and crosshair in step while it is on. The update compares the state with the last frame and
 * applies the mode only on a change. Drags store a pitch that goes to the camera at once and to
 * the arm in the late update. There the arm turns first, so that the gun and crosshair steps read
 * the pose it leaves. Standing or prone and the mode together decide the weight of the gun's
 * animation layer.
 */
#include "game/player/Mode1FirstPersonGun.h"

#include "game/bots/BotHideController.h"
#include "game/common/PlayerRef.h"
#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/player/Bullet.h"
#include "game/player/CameraController.h"
#include "game/player/GunHolder.h"
#include "game/round/GameModeManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"

namespace veil {

namespace {

constexpr NameId PoseHash{"Pose"};

}  // namespace

void Mode1FirstPersonGun::OnStart() {
    font = UIFont::Default();
    Resolve();
    SceneUI::EnsureEventSystem();
    BuildFireButton();
    // Runs after Resolve because it works through the references found there. It sets the off
    // state outright, since OnUpdate acts only on a change; a round already being sought is then
    // picked up on the first update.
    Apply(false);
    wasGunMode = false;
}

void Mode1FirstPersonGun::AuthorUI() {
    font = UIFont::Default();
    // A set hide stands for references already in place.
    if (!hide) Resolve();
    SceneUI::EnsureEventSystem();
    BuildFireButton();
}

void Mode1FirstPersonGun::Resolve() {
    hide = FindComponent<BotHideController>();
    gmm = FindComponent<GameModeManager>();
    camCtrl = FindComponent<CameraController>();
    gunHolder = FindComponent<GunHolder>();
    if (!bulletPrefab) bulletPrefab = Bullet::LoadTemplate();
    if (Object* player = PlayerRef::Resolve(playerName)) {
        playerAnim = player->GetInChildren<Animator>(Include::Inactive);
        playerTf = player;
        rightArm = player->FindUnder(armBoneName);
    }
    // Stays -1 without an animator, which RefreshGunLayerWeight reads as no layer to weight.
    gunLayer = playerAnim ? playerAnim->GetLayerIndex("Gun") : -1;
}

bool Mode1FirstPersonGun::Seeking() const {
    return gmm && gmm->RoundActive() && gmm->PlayerIsSeeker();
}

void Mode1FirstPersonGun::OnUpdate(float /*dt*/) {
    const bool on = Seeking();
    // Applying the mode every frame would stand the player up and level the aim each time.
    if (on == wasGunMode) return;
    Apply(on);
    wasGunMode = on;
}

void Mode1FirstPersonGun::Apply(bool on) {
    gunModeOn = on;
    SetProne(false);
    // SetProne returns early when the player already stands, so the weight is refreshed here for
    // the new gunModeOn, which has to be set first.
    RefreshGunLayerWeight();
    if (camCtrl) camCtrl->SetFirstPerson(on);
    if (gunHolder) gunHolder->SetForceVisible(on);
    ShowControls(on);
    if (on) {
        aimPitch = 0;
        if (camCtrl) camCtrl->SetAimPitch(0);
    }
}

void Mode1FirstPersonGun::ShowControls(bool on) {
    for (Object* control :
         {fireBtn.Get(), jumpBtn.Get(), namBtn.Get(), aimZone.Get(), crosshair.Get()}) {
        SetActive(control, on);
    }
}

// The flag changes before the weight is refreshed, because the weight is read from it: 1 only in
// gun mode and standing, otherwise 0.
void Mode1FirstPersonGun::SetProne(bool v) {
    if (v == prone) return;
    prone = v;
    if (playerAnim) playerAnim->SetBool(NamHash, v);
    RefreshGunLayerWeight();
    if (camCtrl) camCtrl->SetProne(v);
    if (_namBtnImg) {
        const std::shared_ptr<const Sprite>& sprite = v ? namOnSprite : namOffSprite;
        if (sprite) _namBtnImg->sprite = sprite;
    }
}

void Mode1FirstPersonGun::RefreshGunLayerWeight() {
    if (playerAnim && gunLayer >= 0) {
        playerAnim->SetLayerWeight(gunLayer, gunModeOn && !prone ? 1.0f : 0.0f);
    }
}

void Mode1FirstPersonGun::ToggleProne() {
    if (gunModeOn) SetProne(!prone);
}

// Consecutive seeking rounds never leave gun mode, so the pose and the aim of the last round
// would stay without this.
void Mode1FirstPersonGun::ResetForRound(bool playerSeeker) {
    SetProne(false);
    aimPitch = 0;
    if (camCtrl) {
        // Told directly as well, since SetProne above skips the camera when the flag is already
        // down.
        camCtrl->SetProne(false);
        camCtrl->SetAimPitch(0);
    }
    // Only a seeker loses the held pose; a hider's is left as it is.
    if (playerSeeker && playerAnim) playerAnim->SetInteger(PoseHash, 0);
}

void Mode1FirstPersonGun::OnAimDrag(const PointerEvent& data) {
    if (gmm && gmm->SeekerHideCountdown()) return;
    if (std::abs(data.delta.x) > 1e-4f && playerTf) {
        // The delta is already the distance dragged, so no dt belongs here: 100 pixels turn 18
        // degrees at the default speed.
        playerTf->Rotate(playerTf->Up(), data.delta.x * aimYawSpeed);
    }
    const float dy = aimInvertY ? -data.delta.y : data.delta.y;
    // The clamped value is what gets stored, so a drag past the limit leaves no excess to undo and
    // turning back responds at once.
    aimPitch = Clamp(aimPitch + dy * aimPitchSpeed, aimMinPitch, aimMaxPitch);
    if (camCtrl) camCtrl->SetAimPitch(aimPitch);
}

void Mode1FirstPersonGun::OnLateUpdate(float /*dt*/) {
    if (!Seeking() || !playerTf) return;
    PitchArm();
    // Either the gun turns toward the crosshair or the crosshair follows the barrel. With both at
    // work, each would chase the other.
    if (aimGunAtCrosshair && !aimAlongBarrel) AimHeldGun();
    if (aimAlongBarrel) UpdateBarrelCrosshair();
}

// The animation poses the bone afresh every frame, so this turn never builds up.
void Mode1FirstPersonGun::PitchArm() {
    const float a = aimPitch * armPitchFactor;
    // Pitch is positive upward, hence the negated angle about the character's right axis.
    if (std::abs(a) > 0.01f && rightArm) rightArm->Rotate(playerTf->Right(), -a);
}

void Mode1FirstPersonGun::AimHeldGun() {
    if (!gunTf && gunHolder) gunTf = gunHolder->Gun();
    Camera* camera = Camera::Main();
    if (!camera || !gunTf || !gunTf->Active()) return;
    Vec3 wanted;
    if (gunAimsForward) {
        wanted = Flat(playerTf->Forward());
    } else {
        Object* hit = nullptr;
        wanted = CrosshairTarget(*camera, hit) - gunTf->Position();
    }
    // A direction of almost no length gives no heading to look along, so the gun keeps its
    // rotation.
    if (LengthSquared(wanted) > 1e-4f) gunTf->SetRotation(LookRotation(wanted, Axis::Up));
}

Vec3 Mode1FirstPersonGun::AimPoint(const Camera& camera) {
    Object* hit = nullptr;
    return CrosshairTarget(camera, hit);
}

void Mode1FirstPersonGun::UpdateBarrelCrosshair() {
    EnsureMuzzle();
    Camera* camera = Camera::Main();
    if (!muzzlePoint || !crosshair || !camera) return;
    if (!_crosshairRT) _crosshairRT = crosshair->Get<RectTransform>();
    if (!_crosshairParentRT && crosshair->Parent()) {
        _crosshairParentRT = crosshair->Parent()->Get<RectTransform>();
    }
    if (!_crosshairRT || !_crosshairParentRT) return;
    Object* hit = nullptr;
    Vec3 p = BarrelAimPoint(hit);
    const Vec3 muzzle = muzzlePoint->Position();
    // Without crosshairAtImpact the mark sits at most crosshairAimDistance ahead of the muzzle; a
    // nearer hit still pulls it in.
    if (!crosshairAtImpact && Distance(p, muzzle) > crosshairAimDistance) {
        p = muzzle + ShotDir() * crosshairAimDistance;
    }
    Vec3 screen = camera->WorldToScreenPoint(p);
    // A point behind the camera has no usable screen position, so the mark stays where it was.
    if (screen.z <= 0) return;
    // The cap moves only the mark: the shot still goes where the barrel points.
    screen.y = std::min(screen.y, Clamp01(crosshairMaxScreenY01) * ScreenSize().y);
    // Screen pixels are converted to the parent's space, in which the mark is placed. The height
    // cap is already applied: on a screen 1000 pixels high, 0.78 stops it at 780.
    if (const std::optional<Vec2> local = _crosshairParentRT->ScreenToLocal({screen.x, screen.y})) {
        _crosshairRT->anchoredPosition = *local;
    }
}

}  // namespace veil
