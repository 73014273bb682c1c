#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace veil {

class GameModeManager;
class MatchmakingUI;

/// The home screen and the road from it into a match: character pop-up, loading overlay, map
/// pop-up, overlay, lobby, overlay, match. Mode 1 is a match in which the player seeks, 2 one in
/// which the player hides. It also resumes a road that a character change cut short.
class HomeUI : public Component {
public:
    Ref<Object> homeCanvas;
    Ref<Object> menuDim;
    Ref<GameModeManager> gmm;
    Ref<MatchmakingUI> matchmaking;
    std::vector<Ref<Object>> gameplayUI;  ///< Shown during a match.
    std::vector<Ref<Object>> hideOnlyUI;  ///< Shown during a match in which the player hides.

    /// After every other component's start-up: the code-built canvases exist by then.
    int ExecutionOrder() const override { return 1000; }

    void BeginMatch(int mode);
    void PlayAgainSeek() { StartMode(1); }
    void PlayAgainHide() { StartMode(2); }
    void GoHome();
    void OnLeaderboard();
    void OnSettings();
    void OnAd();
    void OnAddCoins();

protected:
    void OnStart() override;

private:
    void CollectGameplayUI();
    void CollectHideOnlyUI();
    void BindModesButton();
    void AfterSelectPlayer(int mode);
    void BackToSelectPlayer(int mode);
    void RunMatch(int mode);
    void StartMode(int mode);
    void SetHome(bool v);
    void SetGameplayUI(bool v);
    void SetHideOnlyUI(bool v);
    static bool IsExcludedFromGameplayUI(const std::string& n);
    static Object* FindInSceneIncludingInactive(const std::string& n);
    Routine WireChild(std::string childName, Action action);
};

}  // namespace veil
