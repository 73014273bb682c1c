/*
 * Moves the game between the home state and a round. OnStart looks up its helpers, records the
 * player's home pose and ends in ShowMenu; BeginRound readies the room, the bots and the player in
 * that order, then StartTeams shares out the bot names and starts the two bot controllers. The
 * counts and timers are read live from those controllers, so little is stored here beyond three
 * round flags. Helpers missing from the scene are skipped or replaced by defaults.
 */
#include "game/round/GameModeManager.h"

#include "game/ads/RootManager.h"
#include "game/bots/BotHideController.h"
#include "game/bots/BotManager.h"
#include "game/bots/BotSeekController.h"
#include "game/common/GameController.h"
#include "game/common/PlayerRef.h"
#include "game/common/SceneUI.h"
#include "game/paint/VeilskinPaint.h"
#include "game/player/PlayerRoundReset.h"
#include "game/player/Ragdoll.h"
#include "game/round/LevelManager.h"
#include "game/round/RoomShadows.h"
#include "game/screens/MatchmakingUI.h"
#include "engine/core/Log.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"

namespace veil {

namespace {

/// The lobby's team sizes when the scene has no lobby.
constexpr int DefaultHunters = 3;
constexpr int DefaultFugitives = 5;

}  // namespace

void GameModeManager::OnStart() {
    hide = FindComponent<BotHideController>();
    seek = FindComponent<BotSeekController>();
    botMgr = FindComponent<BotManager>();
    matchmaking = FindComponent<MatchmakingUI>();
    levelMgr = FindComponent<LevelManager>();
    paint = FindComponent<VeilskinPaint>();
    // Recorded before ShowMenu below, which may already move the player to a level's spawn.
    if (Object* player = PlayerRef::ResolveTransform("Player")) {
        playerTf = player;
        playerHomePos = player->Position();
        playerHomeRot = player->Rotation();
        playerHomeScale = player->LocalScale();
        playerHomeCaptured = true;
    }
    homeDecor = FindInSceneByName(homeDecorName);
    homeEnv = FindInSceneByName(homeEnvName);
    EnsureEventSystem();
    ShowMenu();
}

bool GameModeManager::SeekerHideCountdown() const {
    return _roundActive && _playerIsSeeker && hide && hide->HideCountdownActive();
}

int GameModeManager::FugitivesLeft() const {
    return (hide ? hide->BotCount() : 0) + (_playerIsSeeker ? 0 : 1);
}

int GameModeManager::HuntersLeft() const {
    return (seek ? seek->BotCount() : 0) + (_playerIsSeeker ? 1 : 0);
}

int GameModeManager::TimerSeconds() const {
    if (_playerIsSeeker) return hide ? hide->TimerSeconds() : 0;
    return seek ? seek->TimerSeconds() : 0;
}

float GameModeManager::TimerFraction() const {
    if (_playerIsSeeker) return hide ? hide->TimerFraction() : 0;
    return seek ? seek->TimerFraction() : 0;
}

void GameModeManager::ShowMenu() {
    GameController::Instance().ResetPoseReward();
    _playerFrozen = false;
    if (levelMgr) {
        // Also stores the first level as the choice, so each return to the menu drops the level
        // picked before.
        levelMgr->SetLevel(0);
        levelMgr->HideRoom();
    }
    RoomShadows::DisableCasting(levelMgr ? levelMgr->CurrentRoomName() : std::string("Room"));
    if (hide) hide->StopMode();
    if (seek) seek->StopMode();
    // Thrown bodies become animated characters again before the player is placed, as the player
    // may be one.
    RestoreAllRagdolls();
    SetBotsShown(false);
    ResetPlayerAndPaint();
    SetPlayerVisible(false);
    SetHomeShown(true);
    _roundActive = false;
    RootManager::SetNumber(0);
}

void GameModeManager::BeginRound(bool playerSeeker) {
    _playerIsSeeker = playerSeeker;
    _playerFrozen = false;
    SetPlayerVisible(true);
    SetHomeShown(false);
    if (levelMgr) {
        levelMgr->ApplyActiveRoom();
        const std::string room = levelMgr->CurrentRoomName();
        if (hide) hide->roomRootName = room;
        if (seek) seek->roomRootName = room;
    }
    RoomShadows::DisableCasting(seek ? seek->roomRootName
                                     : (hide ? hide->roomRootName : std::string("Room")));
    // Drops navigation data of the room used before, ahead of any bot being started.
    Use<Navigation>().RemoveAllData();
    // Bots must exist before they are shown, and before StartTeams asks for their names.
    if (botMgr) botMgr->EnsureSpawned();
    if (hide) hide->StopMode();
    if (seek) seek->StopMode();
    // Must precede StartTeams, whose FindActive would not find a hidden bot to make it a target.
    SetBotsShown(true);
    RestoreAllRagdolls();
    ResetPlayerAndPaint();
    PlayerRoundReset::Apply(playerSeeker);
    const TeamSplit split = StartTeams(playerSeeker);
    _roundActive = true;
    RootManager::SetNumber(1);
    Log::Info(
        "[GameMode] Round start: playerSeeker={} -> hiderBots={}, seekerBots={} (of {} "
        "spawned)",
        TrueOrFalse(playerSeeker), split.hiders, split.seekers, split.names);
}

void GameModeManager::ResetPlayerAndPaint() {
    ResetPlayerHome();
    if (paint) {
        paint->CloseDrawing();
        paint->ResetPaint();
    }
}

// The player fills one place of its own team; the names go to the hiders first, then to the
// seekers, and any left over take no part.
GameModeManager::TeamSplit GameModeManager::StartTeams(bool playerSeeker) {
    const int hunters = matchmaking ? matchmaking->hunterSlots : DefaultHunters;
    const int fugitives =
        matchmaking ? matchmaking->totalPlayers - matchmaking->hunterSlots : DefaultFugitives;
    // With 3 hunters and 5 fugitives a seeking player leaves 5 hiders and 2 seekers to the bots, a
    // hiding one 4 and 3; a side without places stays at 0 instead of -1.
    const int hiderCount = std::max(0, playerSeeker ? fugitives : fugitives - 1);
    const int seekerCount = std::max(0, playerSeeker ? hunters - 1 : hunters);

    const std::vector<std::string> names = botMgr ? botMgr->BotNames() : std::vector<std::string>{};
    std::vector<std::string> hiders, seekers;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // With 5 hiders, 2 seekers and 8 names, names 0 to 4 hide, 5 and 6 seek and 7 sits out.
        // With only 4 names all hide and nobody seeks.
        if (i < hiderCount) {
            hiders.push_back(names[static_cast<std::size_t>(i)]);
        } else if (i < hiderCount + seekerCount) {
            seekers.push_back(names[static_cast<std::size_t>(i)]);
        }
    }

    if (hide) {
        hide->SetBots(hiders);
        if (!hiders.empty()) hide->BeginCountdown();
    }
    if (seek) {
        seek->chasePlayer = !playerSeeker;
        seek->SetBots(seekers);
        // Holds hider bots only; a hiding player is covered by chasePlayer.
        std::vector<Object*> targets;
        for (const std::string& name : hiders) {
            if (Object* target = FindActive(name)) targets.push_back(target);
        }
        seek->SetTargets(targets);
        if (!seekers.empty()) seek->StartSeeking();
    }
    return {hiders.size(), seekers.size(), names.size()};
}

void GameModeManager::RefreshSelectedLevel() {
    if (_roundActive) return;
    // ApplyActiveRoom returns true only when it made a new room, so showing the same room again
    // keeps the navigation data.
    if (levelMgr && levelMgr->ApplyActiveRoom()) Use<Navigation>().RemoveAllData();
    ResetPlayerHome();
}

void GameModeManager::ResetPlayerHome() {
    if (!playerTf) return;
    Vec3 position;
    Quat rotation;
    // A level's spawn wins; without levels the pose recorded at start is used, and without that
    // the player stays put.
    if (!(levelMgr && levelMgr->TryGetSpawn(position, rotation))) {
        if (!playerHomeCaptured) return;
        position = playerHomePos;
        rotation = playerHomeRot;
    }
    auto* controller = playerTf->Get<CharacterController>();
    // Off while the pose is set, then on again even if it was off before.
    if (controller) controller->SetEnabled(false);
    if (playerHomeCaptured) playerTf->SetLocalScale(playerHomeScale);
    playerTf->SetPose(position, rotation);
    if (controller) controller->SetEnabled(true);
}

void GameModeManager::SetPlayerVisible(bool v) {
    if (!playerTf) return;
    // Only drawing is switched, so the hidden player object can still be found and moved. Inactive
    // children are included so that they match when shown later.
    for (Renderer* renderer : playerTf->AllInChildren<Renderer>(Include::Inactive)) {
        renderer->SetEnabled(v);
    }
}

void GameModeManager::SetHomeShown(bool shown) {
    SetActive(homeDecor, shown);
    SetActive(homeEnv, shown);
}

void GameModeManager::SetBotsShown(bool shown) {
    if (!botMgr) return;
    for (const Ref<Object>& bot : botMgr->Bots()) SetActive(bot, shown);
}

void GameModeManager::RestoreAllRagdolls() {
    // Inactive ones count too, since a despawned body has been hidden.
    for (Ragdoll* ragdoll : FindComponents<Ragdoll>(Include::Inactive)) ragdoll->Teardown();
}

Object* GameModeManager::FindInSceneByName(const std::string& n) {
    return n.empty() ? nullptr : FindInScene(n);
}

void GameModeManager::EnsureEventSystem() { SceneUI::EnsureEventSystem(); }

}  // namespace veil
