#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace veil {

class BotHideController;
class BotSeekController;
class BotManager;
class MatchmakingUI;
class LevelManager;
class VeilskinPaint;

/// The spine of a match: the home state and a running round, the round state that the player,
/// the bots, the camera and the display read every frame, and the start of a round in either role.
/// The end of a round is the bot controllers' call.
class GameModeManager : public Component {
public:
    Ref<BotHideController> hide;
    Ref<BotSeekController> seek;
    Ref<BotManager> botMgr;
    Ref<MatchmakingUI> matchmaking;
    Ref<LevelManager> levelMgr;
    Ref<VeilskinPaint> paint;
    Ref<Object> playerTf;
    Vec3 playerHomePos;
    Quat playerHomeRot;
    Vec3 playerHomeScale{1, 1, 1};
    bool playerHomeCaptured = false;
    std::string homeDecorName = "ObjectHome";
    Ref<Object> homeDecor;
    std::string homeEnvName = "home";
    Ref<Object> homeEnv;

    bool RoundActive() const { return _roundActive; }
    void SetRoundActive(bool value) { _roundActive = value; }
    /// The player's role in this or the last round.
    bool PlayerIsSeeker() const { return _playerIsSeeker; }
    void SetPlayerIsSeeker(bool value) { _playerIsSeeker = value; }
    /// The player's movement input is frozen: a seeker bot holds the hiding player spotted.
    bool PlayerFrozen() const { return _playerFrozen; }
    void SetPlayerFrozen(bool value) { _playerFrozen = value; }

    /// The seeking player waits while the hider bots hide.
    bool SeekerHideCountdown() const;
    int FugitivesLeft() const;
    int HuntersLeft() const;
    /// The clock of the team that the player is not in.
    int TimerSeconds() const;
    float TimerFraction() const;

    /// A round in which the player seeks.
    void StartMode1() { BeginRound(true); }
    /// A round in which the player hides.
    void StartMode2() { BeginRound(false); }
    /// The home state.
    void ShowMenu();
    /// Loads the newly chosen room and places the player there; only in the home state.
    void RefreshSelectedLevel();
    void ResetPlayerHome();
    void SetPlayerVisible(bool v);

    static void RestoreAllRagdolls();
    static Object* FindInSceneByName(const std::string& n);
    static void EnsureEventSystem();

protected:
    void OnStart() override;

private:
    void BeginRound(bool playerSeeker);
    void SetHomeShown(bool shown);
    void SetBotsShown(bool shown);
    void ResetPlayerAndPaint();
    struct TeamSplit {
        std::size_t hiders, seekers, names;
    };
    TeamSplit StartTeams(bool playerSeeker);

    bool _roundActive = false;
    bool _playerIsSeeker = false;
    bool _playerFrozen = false;
};

}  // namespace veil
