#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/bots/BotBody.h"
#include "game/bots/BotRays.h"
#include "engine/core/NameId.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/Component.h"

namespace veil {

class Animator;
class BotManager;
class CharacterController;
class Font;
class GameModeManager;
class HideModeResultUI;
class HideSpotSearch;
class Ragdoll;
class Renderer;
class SkinnedMeshRenderer;
class Text;

/// The hider bots in both roles: their sizes and poses between rounds, the hide countdown and the
/// seek clock after it, the end of a round in which the player seeks, and the hits of the seeking
/// player's gun. Where they hide is the spot search's business. When the player hides it runs
/// silently: the bots still hide and the clocks still run, but the seekers decide the round.
class BotHideController : public Component {
public:
    /// One hider bot of the round, measured when it was resolved.
    struct Bot : BotBody {
        Vec3 originScale{1, 1, 1};
        float pivotToFeet = 0;  ///< World units from the feet up to the root.

        /// Its root exists and is active and it has not fallen.
        bool Standing() const;
    };

    float hideDelay = 30;   ///< Seconds of the hide countdown.
    float walkSpeed = 10;   ///< World units per second of the walk to a spot (unused: bots jump).
    float walkTimeout = 8;  ///< Seconds.
    float arriveDistance = 1.5f;  ///< World units.
    /// World units: bots hide no closer than this to each other when the room allows it.
    float minHideSeparation = 20;
    float spotRandomness = 2.5f;  ///< Scale of the random part of a spot's score.
    float wallHideChance = 0.5f;  ///< 0..1: a hider first tries to cling to a wall.
    float wallHideMinHeight = 6;  ///< World units above the bots' standing height.
    float wallHideMaxHeight = 16;
    float wallClingOffset = 2;  ///< World units from the wall face to the bot's pivot.
    std::vector<Ref<Renderer>> climbSurfaces;
    std::string roomRootName = "Room";
    std::string playerName = "Player";
    std::vector<std::string> botNames{"Bot1", "Bot2", "Bot3", "Bot4"};
    std::vector<Ref<Renderer>> hideObjects;
    float seekTime = 60;  ///< Seconds the seeking player has to find every hider.
    bool autoStartIfStandalone = true;
    float botScaleInMode1 = 0.5f;  ///< Size of the hiders during a round; 1 keeps it.
    std::shared_ptr<Font> font;

    static constexpr NameId SpeedHash{"Speed"};
    static constexpr NameId PoseHash{"Pose"};

    BotHideController();
    ~BotHideController() override;

    /// Takes the round's hider names and resolves them.
    void SetBots(const std::vector<std::string>& names);
    /// Starts a hiding round: every hider back at its origin, shrunk, and the spot search begun.
    void BeginCountdown();
    /// Stops everything and puts the bots back as they were.
    void StopMode();
    /// Puts the hiders in their spots at once if their search is still under way, as it may be
    /// on a slow device: for when the hunt begins, so that no hider is left in the open.
    void FinishHiding();
    /// The aimed shot: the standing hider whose widened box the ray meets nearest along it,
    /// with no wall between. True when one was hit.
    bool TryShootAim(const Vec3& origin, const Vec3& dir, float maxRange, float aimAssist);
    /// A projectile's contact: true when `hitGo` is a standing hider or part of one.
    bool TryShoot(Object* hitGo);

    /// Standing hider bots.
    int BotCount();
    int TimerSeconds() const;
    float TimerFraction() const;
    bool HideCountdownActive() const { return hideCountdown; }
    bool Active() const { return armed; }
    int FugitivesLeft() const { return static_cast<int>(bots.size()); }
    int HuntersLeft() const { return 1; }
    /// Builds the status line as at start, for authoring.
    void AuthorUI();
    /// The spot search in one go, every bot put on its floor spot.
    void DebugHideAllInstant();
    /// The time-up pop-up's extra time, earned by a rewarded ad.
    void AddSeekTime();
    /// The time-up pop-up's give-up.
    void ShowSeekDefeat();

    const std::vector<Bot>& Bots() const { return bots; }
    bool Seeking() const { return seeking; }
    bool Over() const { return over; }
    float SeekTimer() const { return seekTimer; }
    Text* StatusText() const { return statusText; }
    Object* StatusCanvas() const { return statusCanvas; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    friend class HideSpotSearch;

    void OnUpdate(float dt) override;
    void ResolveBots();
    void BuildStatusUI();
    void SetStatus(const std::string& text);
    void SetStatusVisible(bool visible);
    bool PlayerSeeks() const;
    bool ShowsResults() const;
    void ResetBots();
    void Shrink(Bot& bot);
    void StartHiding();
    void StopRoutines();
    void BeginSeek();
    void AllFound();
    void TimeUp();
    bool WallBetween(const Vec3& a, const Vec3& b);
    void KillHider(Bot& bot, const Vec3& dir);
    void RescanRoom();
    void PrepareRoom();

    std::vector<Bot> bots;
    float timer = 0;
    bool triggered = false;
    float seekTimer = 0;
    bool seeking = false;
    bool over = false;
    int hiderTotal = 0;
    Ref<HideModeResultUI> resultUI;
    bool armed = false;
    bool hideCountdown = false;
    bool scaleBots = false;
    Ref<Text> statusText;
    Ref<Object> statusCanvas;
    Ref<GameModeManager> gmm;
    Ref<BotManager> botMgr;
    NavInstance _navInstance = 0;
    BotRays _rays;
    int _lastHideSec = -1;
    std::unique_ptr<HideSpotSearch> _search;
};

}  // namespace veil
