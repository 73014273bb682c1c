#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/NameId.h"
#include "engine/physics/RayHit.h"
#include "engine/scene/Component.h"

namespace veil {

class Animator;
class BotSeekController;
class Camera;
class CameraController;
class CharacterController;
class Collider;
class GameModeManager;
class Joystick;
class PoseSelectorUI;
class Renderer;
struct Sprite;

/// Lets the hiding player climb walls and furniture while the seekers hunt it: two hold buttons
/// put it on a steep surface in reach and move it up and down, the joystick moves it across, and
/// on top of what it climbed it walks about without falling.
class WallClimber : public Component {
public:
    enum class State { Grounded = 0, OnWall = 1 };

    std::string characterRootName = "Player";
    float climbSpeed = 8;          ///< World units per second, climbing and on top.
    float freeMoveTurnSpeed = 12;  ///< Turn rate toward the travel on top; 0 keeps the facing.
    /// Any solid surface but the floor and characters is climbable; off, only `wallTag`.
    bool climbAnySurface = true;
    std::string wallTag = "Wall";
    std::string groundTag = "Ground";
    float wallCheckDistance = 4;    ///< World units of each probe ray.
    float groundCheckDistance = 9;  ///< World units of ground reach below the pivot.
    float minWallSteepness = 50;    ///< Degrees from straight up for a surface to be a wall.
    std::shared_ptr<const Sprite> climbUpIcon;
    std::shared_ptr<const Sprite> climbDownIcon;

    static constexpr NameId SpeedHash{"Speed"};
    static constexpr NameId PoseHash{"Pose"};
    /// Fractions of the capsule's height at which the probes look, bottom to top.
    static constexpr std::array<float, 4> _probeHeights{0.15f, 0.45f, 0.70f, 0.92f};

    bool IsOnWall() const { return state == State::OnWall; }
    /// A wall in reach stops the rotate buttons while the seekers hunt the player.
    bool BlocksRotation();
    /// Rests the character on the floor and clears its pose.
    void DropToGround();
    void AuthorUI();
    /// A new round: off the wall, buttons released. The character was just placed anew, so it is
    /// not moved.
    void ResetForRound();

protected:
    void OnStart() override;

private:
    void OnUpdate(float dt) override;

    void BuildButtons();
    void BuildButton(const char* name, const Vec2& position, int direction,
                     const std::shared_ptr<const Sprite>& icon);
    void ShowButtons(bool show);
    bool ClimbAllowed() const;
    void ClimbFrame(const Vec2& stick, float dt);
    void MoveBy(const Vec3& delta);
    void Land(bool clearChosenPose);
    bool WallProbe(Vec3& normal);
    bool Climbable(Collider* collider);
    bool IsCharacterCollider(Collider* collider);
    bool Grounded();
    Vec3 CameraHorizontal(const Vec2& input);
    bool HasChosenPose() const;
    void SetPose(int pose);
    void SetSpeed(float speed);

    State state = State::Grounded;
    int up = 0, down = 0;
    Ref<Object> character;
    std::vector<Ref<Renderer>> charRends;
    Ref<CharacterController> cc;
    Ref<Animator> anim;
    Ref<Joystick> joystick;
    Ref<Camera> cam;
    Ref<GameModeManager> gmm;
    Ref<CameraController> camCtrl;
    Ref<BotSeekController> seek;
    Ref<PoseSelectorUI> poseSel;
    Ref<Object> climbCanvas;
    std::vector<RayHit> _hits;
    std::array<Vec3, 4> _probeDirs;
    std::unordered_map<Id, bool> _isCharacterCache;
};

}  // namespace veil
