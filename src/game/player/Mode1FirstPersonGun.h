#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/NameId.h"
#include "engine/physics/RayHit.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace veil {

class Animator;
class BotHideController;
class Camera;
class CameraController;
class Font;
class GameModeManager;
class GunHolder;
class Image;
class RectTransform;
class Template;
struct Sprite;

/// The seeking player's shooter mode: while the player seeks in a running round the gun shows, a
/// drag turns the character and tilts the aim, the arm follows the aim after the animation pass,
/// the crosshair marks where the barrel's aim meets a character or a wall, and the fire button
/// shoots a bullet along the barrel.
class Mode1FirstPersonGun : public Component {
public:
    std::string playerName = "Player";
    Ref<BotHideController> hide;
    Ref<GameModeManager> gmm;
    Ref<CameraController> camCtrl;
    Ref<GunHolder> gunHolder;
    Ref<Animator> playerAnim;
    int gunLayer = -1;
    std::shared_ptr<Font> font;
    Ref<Object> fireBtn, jumpBtn, namBtn;
    bool prone = false;
    bool gunModeOn = false;
    static constexpr NameId NamHash{"Nam"};
    bool wasGunMode = false;

    // Shots.
    std::shared_ptr<const Template> bulletPrefab;
    float bulletSpeed = 160;  ///< World units per second.
    float bulletSize = 1.2f;  ///< World units across.
    float bulletLife = 3;     ///< Seconds.
    Color bulletColor{1, 0.85f, 0.2f, 1};
    float aimAssist = 2.5f;  ///< World units by which each hider's box grows for the hit test.
    Ref<Object> muzzlePoint;
    Vec3 muzzleLocalOffset;
    bool aimAtCrosshair = true;
    float muzzleForward = 2.5f;  ///< Without a gun: the fire point this far ahead of the camera.
    float muzzleUp = -0.5f;      ///< And this far along the camera's up axis.

    // Aim.
    float aimYawSpeed = 0.18f;    ///< Degrees per pixel of horizontal drag.
    float aimPitchSpeed = 0.12f;  ///< Degrees per pixel of vertical drag.
    float aimMinPitch = -35;      ///< Degrees.
    float aimMaxPitch = 55;       ///< Degrees.
    bool aimInvertY = false;
    Ref<Object> aimZone, crosshair;
    Ref<Object> playerTf;
    float aimPitch = 0;  ///< Degrees, positive is up.
    std::string armBoneName = "mixamorig:RightArm";
    float armPitchFactor = 1;  ///< Arm pitch per degree of aim pitch.
    Ref<Object> rightArm;
    bool aimGunAtCrosshair = true;
    bool gunAimsForward = false;
    bool aimAlongBarrel = true;
    bool crosshairAtImpact = true;
    float crosshairAimDistance = 3;       ///< World units ahead of the muzzle, at most.
    float crosshairMaxScreenY01 = 0.78f;  ///< Highest mark, share of the screen height.
    bool aimStabilized = true;
    Ref<Object> gunTf;

    std::shared_ptr<const Sprite> fireBgSprite;
    std::shared_ptr<const Sprite> gunIcon;
    std::shared_ptr<const Sprite> namOnSprite;
    std::shared_ptr<const Sprite> namOffSprite;
    static constexpr NameId GunFireHash{"GunFire"};

    Mode1FirstPersonGun() { _aimHits.reserve(MaxAimHits); }

    void Apply(bool on);
    void SetProne(bool v);
    void RefreshGunLayerWeight();
    /// The prone button.
    void ToggleProne();
    void OnAimDrag(const PointerEvent& data);
    /// The fire button: one shot, every press.
    void Fire();
    void UpdateBarrelCrosshair();
    void BuildFireButton();
    void BuildAimZone();
    void BuildCrosshair(Object& canvas);
    static Object& CrosshairBar(Object& parent, const char* name, Vec2 position, Vec2 size,
                                const Color& colour);
    void Resolve();
    void AuthorUI();
    Vec3 AimPoint(const Camera& camera);
    /// A new round: standing, aim level, and with no held pose when the player seeks.
    void ResetForRound(bool playerSeeker);

    /// After the camera has been placed, so that the crosshair matches the picture.
    int ExecutionOrder() const override { return 20; }

protected:
    void OnStart() override;

private:
    static constexpr std::size_t MaxAimHits = 64;

    void OnUpdate(float dt) override;
    void OnLateUpdate(float dt) override;

    bool Seeking() const;
    void PitchArm();
    void AimHeldGun();
    void ShowControls(bool on);

    void EnsureMuzzle();
    Vec3 ShotDir() const;
    void SpawnBullet(const Vec3& origin, const Vec3& dir);
    void AddTracer(Object& bullet);
    static Object* FindGun();
    Vec3 ComputeBarrelTipLocal(Object& gun) const;
    static bool TryLocalBounds(Object& gun, Bounds& local);
    Vec3 CrosshairTarget(const Camera& camera, Object*& hitObject);
    Vec3 BarrelAimPoint(Object*& hitObject);
    Vec3 AimRay(const Ray& ray, Object*& hitObject);

    Ref<RectTransform> _crosshairRT, _crosshairParentRT;
    std::vector<RayHit> _aimHits;
    Ref<Image> _namBtnImg;
};

}  // namespace veil
