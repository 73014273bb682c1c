#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace veil {

class Camera;
class GameModeManager;
class SeekerCamProfile;
class VeilskinPaint;

/// Places the main camera every frame after the animation pass: the authored pose on the home
/// screen, and in a match, by priority, the caught spot view, the scout free look, the seeker's
/// view over the shoulder, or an orbit that follows the character. Wheel and pinch zoom it.
class CameraController : public Component {
public:
    std::string characterRootName = "Player";
    float targetHeight = 2;        ///< World units above the follow pivot that the orbit looks at.
    float pitch = 22;              ///< Orbit pitch, degrees.
    float distance = 33;           ///< Orbit distance, world units.
    float followLerp = 8;          ///< Easing rate toward the placement, per second.
    float stairCamSmooth = 6;      ///< Easing rate of the pivot's height, per second.
    float orbitSpeed = 80;         ///< Degrees per second of a held orbit button.
    float orbitDragSpeed = 0.22f;  ///< Degrees of orbit per pointer pixel.
    float minPitch = 5, maxPitch = 80;         ///< Degrees.
    float minDistance = 12, maxDistance = 60;  ///< World units.
    float zoomScrollSpeed = 5;                 ///< World units per wheel notch.
    float zoomPinchSpeed = 0.08f;              ///< World units per pixel of pinch.

    // The seeker's view; world units from the follow pivot (the hips).
    float tpsBack = 10;
    float tpsHeight = 5.5f;
    float tpsSide = 2.5f;  ///< + is over the right shoulder.
    float tpsLookAhead = 11.5f;
    float tpsLookHeight = 1.7f;
    float tpsLookSide = 0.5f;
    bool tpsAvoidWalls = true;
    float proneHeightDrop = 2.5f;
    float proneLookDrop = 1.8f;
    float proneBack = 0.12f;   ///< Replaces tpsBack when lying down; negative is in front.
    float proneLerpSpeed = 6;  ///< Share of the blend per second.

    bool staticCameraInMenu = true;
    std::string homeCameraName = "Camera";
    bool swapHomeCamera = true;

    // The caught moment.
    float spotZoomOutBy = 30;   ///< World units of pull-back.
    float spotZoomTime = 3;     ///< Seconds the pull-back takes.
    float spotFocusHeight = 3;  ///< World units above the player's pivot.
    float spotLerp = 6;         ///< Easing rate, per second.
    // Scouting.
    float freePanSpeed = 40;  ///< World units per second at full deflection.
    bool scoutClampToRoom = true;
    float scoutFloorMargin = 2;  ///< Least height of the pivot above the floor.
    float scoutCeilMargin = 3;   ///< How far below the roof the camera stops.

    float yaw = 0;  ///< Orbit yaw, degrees; positive turns clockwise seen from above.

    void SetFirstPerson(bool v);
    bool IsFirstPerson() const { return firstPerson; }
    void SetProne(bool v) { _proneOn = v; }
    void SetAimPitch(float deg) { aimPitchDeg = deg; }
    float AimPitch() const { return aimPitchDeg; }
    void OrbitYaw(float deltaPixels);
    void OrbitPitch(float deltaPixels);
    void Zoom(float deltaDistance);

    void SetSpotView(Object* bot, Object* target);
    void ClearSpotView();
    bool IsSpotView() const { return spotView; }
    bool FreeLook() const { return _freeLook; }
    void SetFreeLook(bool on);
    void ToggleFreeLook() { SetFreeLook(!_freeLook); }
    void PanFree(const Vec2& input, float dt);

    /// The scout's floor and roof heights, as measured when scouting began.
    float ScoutFloorY() const { return _scoutFloorY; }
    float ScoutRoofY() const { return _scoutRoofY; }
    Vec3 FreePivot() const { return _freePivot; }

protected:
    void OnStart() override;

private:
    void OnLateUpdate(float dt) override;

    bool InMenu() const;
    void ApplySwap(bool inMenu);
    void EaseHome(float dt);
    void ReadZoom();
    void Place(bool snap, float dt);
    Vec3 FollowPivot(bool snap, float dt);
    Vec3 OrbitOffset() const;
    void PlaceOrbit(bool snap, float dt);
    void PlaceSeeker(bool snap, float dt);
    Vec3 AvoidWalls(const Vec3& base, const Vec3& wanted) const;
    bool PlaceSpot(bool snap, float dt);
    void PlaceScout(bool snap, float dt);
    void MeasureRoom();
    const SeekerCamProfile* Profile();

    Ref<Object> character;
    Ref<Camera> cam;
    Ref<VeilskinPaint> paint;
    Ref<GameModeManager> gmm;

    float _smoothY = 0;
    bool _smoothYInit = false;
    bool _proneOn = false;
    float _proneAmt = 0;
    bool firstPerson = false;
    float aimPitchDeg = 0;
    Ref<SeekerCamProfile> _camProfile;
    Ref<Object> _camProfileFor;
    bool _profileLooked = false;
    Vec3 homePos;
    Quat homeRot;
    bool homeCaptured = false;
    Ref<Camera> _homeCam;
    bool _prevInMenu = false;
    bool _wasInMenu = true;
    float _defPitch = 0, _defDistance = 0, _defYaw = 0;
    float prevPinchDist = -1;
    int orbitDir = 0, pitchDir = 0;

    bool spotView = false;
    Ref<Object> spotBot, spotTarget;
    float _spotZoomT = 0;
    Vec3 _spotDir3;
    float _spotStartDist = 0;
    bool _freeLook = false;
    Vec3 _freePivot;
    float _scoutFloorY = 0, _scoutRoofY = 60;
};

}  // namespace veil
