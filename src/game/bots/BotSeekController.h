#pragma once

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/bots/BotBody.h"
#include "game/bots/BotRays.h"
#include "engine/core/Bounds.h"
#include "engine/core/NameId.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace veil {

class Animator;
class BotLook;
class BotManager;
class CameraController;
class CharacterController;
class Font;
class GameModeManager;
class HideModeResultUI;
class Ragdoll;
class Renderer;
class SeekerGuns;
class SeekerPatrol;
class SeekerSenses;
class SkinnedMeshRenderer;
class Text;
class VeilskinPaint;

/// The seeker bots in both roles. When the player hides they hunt the player and the hider bots;
/// when the player seeks they are the player's allies and hunt only the hider bots. This class
/// keeps the round: the hide countdown and the hunt clock, the order of each frame over the
/// bots, the spotting and catching of the hiding player, the end of the round and the revive.
/// Its senses, its walking and patrol, and its guns are collaborators of their own.
class BotSeekController : public Component {
public:
    enum class State { Idle = 0, Grace = 1, Searching = 2, Over = 3 };

    /// One seeker bot and everything it is doing this round.
    struct SeekBot : BotBody {
        std::vector<Vec3> corners;  ///< Of the current path.
        int ci = 0;                 ///< The next corner.
        int targetIdx = -1;         ///< The search point walked to.
        float repathTimer = 0, scanTimer = 0;
        float sightTimer = 0;  ///< Seconds the current target has been seen.
        float lostTimer = 0;
        float stuckTimer = 0, sidestepTimer = 0, noProgressTimer = 0;
        float bestDist = std::numeric_limits<float>::max();
        float camo01 = 0;  ///< The bot's last camouflage score of the player, 0..1.
        float camoTimer = 0;
        float activateTimer = 0;  ///< The bot stands still until it runs out.
        float targetTimer = 0, targetBudget = 8;
        Vec3 progressAnchor;
        float progressTimer = 0;
        float fireTimer = 0;
        float vy = 0;  ///< World units per second, under gravity.
        Ref<Object> gunTf;
        int sidestepDir = 0;
        bool alerted = false;
        Vec3 lastSeen;
        bool investigating = false;
        float investigateTimer = 0;
        Vec3 investigatePoint;
        Vec3 idleAnchor;
        float idleTimer = 0;
        float sniff01 = 0;  ///< Progress of the close-range sense, 0..1.
        float sniffHoldTimer = 0, sniffSuppressTimer = 0, sniffPathTimer = 0;
        bool sniffHold = false, sniffReachable = false;
        Ref<BotLook> look;
        float glanceTimer = 0, glanceTargetYaw = 0;
        float poiTimer = 0;
        Vec3 poiPoint;
        Vec3 seenVel;
        bool seenHasVel = false;
        float backupTimer = 0;
    };

    std::string roomRootName = "Room";
    std::string playerName = "Player";
    std::vector<std::string> botNames{"Bot1", "Bot2", "Bot3", "Bot4"};
    std::string startButtonName = "Button Start";
    float graceTime = 8;              ///< Seconds of the hide countdown when the player hides.
    float roundTime = 45;             ///< Seconds the hiding player must survive.
    float seekerHuntTime = 60;        ///< Seconds of the allies' hunt when the player seeks.
    float walkSpeed = 9;              ///< World units per second.
    float arriveDistance = 2.5f;      ///< World units to reach a corner; twice it, a search point.
    float repathInterval = 1;         ///< Seconds between paths.
    float scanTime = 1.4f;            ///< Seconds of looking round at a reached point.
    float stuckEscapeTime = 4;        ///< Seconds without moving before a bot is freed; 0 is off.
    float recheckTime = 25;           ///< Seconds a checked point counts as done.
    float searchGridCell = 28;        ///< World units of the floor grid (at least 8 is used).
    float botGravity = 70;            ///< World units per second squared.
    float botClimbStepHeight = 4;     ///< World units of the tallest step a bot walks up.
    float playerScaleInMode2 = 0.5f;  ///< The hiding player's size; 1 or more keeps it.
    float botAvoidRadius = 9;         ///< World units between bots.
    float botAvoidStrength = 1.3f;    ///< 0 is off.
    bool camoAffectsVision = true;
    float minVisionRange = 14;         ///< World units against a perfect camouflage.
    float camoMatchTolerance = 0.45f;  ///< Colour distance at which paint stops helping.
    float camoStrength = 0.85f;        ///< Camouflage of a perfect match, 0..1.
    float camoRefresh = 0.3f;          ///< Seconds between a bot's looks at the background.
    float playerColorRefresh = 0.75f;  ///< Seconds between readings of the body colour.
    float visionRange = 46;            ///< World units against an unpainted player.
    float visionAngle = 100;           ///< Degrees across the sight cone.
    float catchRange = 11;             ///< World units at which a target is acted on at once.
    float minCatchRange = 3;           ///< The same against a perfect camouflage.
    float spotHold = 1.4f;             ///< Seconds of sight before a seeker acts.
    float loseTrack = 4;               ///< Seconds an alerted bot chases a lost target.
    float investigateTime = 5;         ///< Seconds of looking round where a target was lost.
    bool highExposureBoost = true;
    float exposedHeightAboveFloor = 25;  ///< World units above the floor of an exposed target.
    float highVisionRange = 200;         ///< World units against an exposed target.
    bool proximityReveal = true;
    float sniffRadius = 10;            ///< World units of the close-range sense.
    float sniffTime = 5;               ///< Seconds to sense an unpainted target.
    float sniffMaxHold = 8;            ///< Seconds a bot holds still sensing one target.
    float sniffCamoMul = 0.3f;         ///< Sense speed at perfect camouflage.
    float sniffExposedSpeedup = 2.5f;  ///< Sense speed for a target in clear sight.
    float sniffCooldown = 4;           ///< Seconds of rest after a failed hold.
    float sniffMaxHeight = 12;         ///< World units above the floor beyond which none is sensed.
    bool sniffThroughFurniture = true;
    bool searchEscalation = true;
    float escalationFullTime = 90;         ///< Seconds of hunt at which the heat is full.
    float escalationCamoErode = 0.6f;      ///< Share of the camouflage that full heat removes.
    float escalationSniffSpeedup = 0.35f;  ///< Sense time at full heat, as a factor.
    float escalationRangeBoost = 0.5f;     ///< Growth of sight and sense range at full heat.
    bool packConverge = true;
    float convergeRadius = 60;      ///< World units of a call for help.
    float convergeInterval = 1.5f;  ///< Seconds between calls.
    bool predictiveSearch = true;
    float predictLead = 1.2f;   ///< Seconds ahead of a lost target's motion.
    float predictMaxDist = 30;  ///< World units.
    float predictMinSpeed = 2;  ///< World units per second.
    bool homeInWhenLost = true;
    float homeInChance = 0.8f;
    float homeInStartFraction = 0.667f;  ///< Share of the hunt after which bots may home in.
    bool chasePlayer = true;
    std::string gunObjectName = "gun";
    std::string handBoneName = "mixamorig:RightHand";
    float fireInterval = 0.7f;  ///< Seconds between one bot's shots.
    float bulletSpeed = 160;    ///< World units per second.
    float bulletSize = 1.2f;    ///< World units across.
    float bulletLife = 3;       ///< Seconds.
    Color bulletColor{1, 0.55f, 0.15f, 1};
    std::shared_ptr<const Template> bulletPrefab;
    float caughtPopupDelay = 3;  ///< Seconds the caught player lies in view before the pop-up.
    float spotShootDelay = 3;    ///< Seconds from spotting the player to the shot.
    std::shared_ptr<Font> font;

    static constexpr NameId SpeedHash{"Speed"};
    static constexpr NameId PoseHash{"Pose"};
    static constexpr NameId GunFireHash{"GunFire"};

    BotSeekController();
    ~BotSeekController() override;

    void SetBots(const std::vector<std::string>& names);
    /// The hiders to hunt, in order; missing ones are left out.
    void SetTargets(const std::vector<Object*>& targets);
    /// Prepares the round and starts the grace time.
    void StartSeeking();
    /// Back to idle with everything restored.
    void StopMode();
    /// The start button: asks for an interstitial, then ends the hide countdown.
    void SkipGrace();
    /// The caught pop-up's revive, earned by a rewarded ad.
    void RevivePlayer();
    /// The caught pop-up's give-up.
    void ShowDefeatFromCaught();
    void RewardFail() {}
    /// Builds the status canvas and hides it, for authoring.
    void AuthorUI();

    /// In the grace time or searching.
    bool Active() const { return state == State::Grace || state == State::Searching; }
    int BotCount() const { return static_cast<int>(bots.size()); }
    int TimerSeconds() const;
    float TimerFraction() const;
    int HuntersLeft() const { return BotCount(); }
    int FugitivesLeft() const { return state == State::Over ? 0 : 1; }

    State CurrentState() const { return state; }
    const std::vector<SeekBot>& Bots() const { return bots; }
    const std::vector<Ref<Object>>& Targets() const { return targets; }
    const std::vector<Vec3>& SearchPoints() const { return searchPoints; }
    float TimeLeft() const { return timeLeft; }
    float FloorY() const { return floorY; }
    bool Spotting() const { return _spotting; }
    /// The camouflage score of a body of colour `body` seen against `behind`, 0..1: how close the
    /// two are within `camoMatchTolerance`, smoothed, and at most `camoStrength`.
    float CamoMatch(const Color& body, const Color& behind) const;
    Text* StatusText() const { return statusText; }
    Text* ResultText() const { return resultText; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    friend class SeekerSenses;
    friend class SeekerPatrol;
    friend class SeekerGuns;

    void OnUpdate(float dt) override;
    void ResolveBots();
    void ResolvePlayer();
    void BuildStatusUI();
    void SetStatusVisible(bool visible);
    void SetStatus(const std::string& text);
    void SetResult(const std::string& text);
    Object* ResolveStartButton();
    void SetStartButtonVisible(bool visible);
    Bounds PlayerBounds() const;
    /// The player's renderers that still stand.
    std::vector<Renderer*> LivePlayerRenderers() const;
    void GraceStep(float dt);
    void SearchStep(float dt);
    void ReadPlayerColor(float dt);
    void BeginSpot(SeekBot& bot);
    void UpdateSpot(float dt);
    void ClearSpot();
    void Lose(SeekBot* finder);
    void Win();
    void StopAllBots();
    void GroundPlayer();
    void RagdollPlayer(SeekBot* finder);
    void RestorePlayerRagdoll();
    Routine ShowCaughtDelayed();
    void Revive();
    void ResetBots();
    void ScalePlayerForMode2();
    void RestorePlayer();
    /// Sets the player's scale with its controller off, then stands it on the floor.
    void RescalePlayer(const Vec3& scale);
    float HuntLength() const { return chasePlayer ? roundTime : seekerHuntTime; }

    State state = State::Idle;
    std::vector<SeekBot> bots;
    std::vector<Ref<Object>> targets;
    std::unordered_map<Id, Ref<Ragdoll>> targetRagdoll;  ///< By target id; none is remembered.
    std::vector<Vec3> searchPoints;
    std::vector<float> checkedAt;
    std::vector<bool> claimed;
    float floorY = 0;
    Ref<Object> playerTf;
    std::vector<Ref<Renderer>> playerRends;
    Bounds playerBounds;
    Ref<VeilskinPaint> paint;
    Color playerAvgColor = Colors::Grey;
    float playerColorTimer = 0;
    float timeLeft = 0;
    float graceLeft = 0;
    float _searchHeat = 0;
    Vec3 _playerOrigScale{1, 1, 1};
    bool _playerScaled = false;
    NavInstance navInstance = 0;
    BotRays _rays;
    int _lastGraceSec = -1;
    Ref<Object> startBtnGO;
    bool startBtnResolved = false;
    Ref<Text> statusText, resultText;
    Ref<Object> statusCanvas;
    Ref<HideModeResultUI> resultUI;
    bool _spotting = false;
    bool _spotFired = false;
    int _spotBot = -1;  ///< Index in `bots`.
    float _spotTimer = 0;
    Ref<CameraController> camCtrl;
    RoutineId _caughtRoutine = 0;
    int _caughtTimeLeft = 0;
    Ref<GameModeManager> gmm;
    Ref<BotManager> botMgr;
    Ref<Ragdoll> playerRagdoll;

    std::unique_ptr<SeekerSenses> _senses;
    std::unique_ptr<SeekerPatrol> _patrol;
    std::unique_ptr<SeekerGuns> _guns;
};

}  // namespace veil
