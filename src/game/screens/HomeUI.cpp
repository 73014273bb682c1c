/*
 * Switches between the home screen and the match UI, and chains the steps between them through
 * callbacks: a pop-up or overlay receives the next step as a continuation, and the chosen mode
 * travels inside those lambdas, not in a field. OnStart gathers the objects to toggle first,
 * because GoHome and StartMode work on those lists. BeginMatch leads through AfterSelectPlayer and
 * RunMatch to StartMode, while the play-again calls enter StartMode directly. On the way forward,
 * a pop-up that is not ready is skipped.
 */
#include "game/screens/HomeUI.h"

#include "game/common/AudioManager.h"
#include "game/round/GameModeManager.h"
#include "game/round/LoadingScreen.h"
#include "game/screens/MapSelectPopup.h"
#include "game/screens/MatchmakingUI.h"
#include "game/screens/SelectPlayerUI.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/store/PlainPrefs.h"
#include "engine/ui/Button.h"

namespace veil {

namespace {

constexpr const char* PendingMatchMode = "PendingMatchMode";

bool Available(SelectPlayerUI* popup) { return popup && popup->Ready(); }
bool Available(MapSelectPopup* popup) { return popup && popup->Ready(); }

void SetAll(const std::vector<Ref<Object>>& objects, bool v) {
    for (const Ref<Object>& object : objects) SetActive(object, v);
}

/// The last object of that name in the loaded scenes, inactive ones included.
Object* LastNamed(const std::string& name) {
    Object* last = nullptr;
    // Each match overwrites the one before, so the scan has to run to the end; the result is null
    // when nothing has the name.
    ForEachObject(Include::Inactive, [&](Object& object) {
        if (object.name == name) last = &object;
    });
    return last;
}

}  // namespace

void HomeUI::OnStart() {
    gmm = FindComponent<GameModeManager>();
    matchmaking = FindComponent<MatchmakingUI>();
    // Must be found before CollectGameplayUI runs, which compares the children of "UI" with it to
    // leave it out of the list.
    homeCanvas = FindInSceneIncludingInactive("HomeCanvas");
    CollectGameplayUI();
    CollectHideOnlyUI();
    BindModesButton();
    menuDim = LastNamed("MenuDim");

    PlainPrefs& prefs = Use<PlainPrefs>();
    const int pending = prefs.GetInt(PendingMatchMode, -1);
    // Any negative value means that nothing is pending. With 2 stored, -1 is written and saved
    // first, so the same match is not resumed again at the next start; GoHome then sets the menu
    // state, and the road goes on from AfterSelectPlayer(2).
    if (pending < 0) {
        GoHome();
        return;
    }
    prefs.SetInt(PendingMatchMode, -1);
    prefs.Save();
    GoHome();
    AfterSelectPlayer(pending);
}

void HomeUI::CollectGameplayUI() {
    Object* root = FindActive("UI");
    if (!root) return;
    for (Object* child : root->Children()) {
        if (child == homeCanvas.Get() || IsExcludedFromGameplayUI(child->name)) continue;
        gameplayUI.emplace_back(child);
    }
}

void HomeUI::CollectHideOnlyUI() {
    for (const char* name : {"PaintGateButton", "Btn_DoiDang", "Btn_XoayNhanVat", "ButtonCamera"}) {
        if (Object* found = FindInSceneIncludingInactive(name)) hideOnlyUI.emplace_back(found);
    }
}

void HomeUI::BindModesButton() {
    Object* modes = LastNamed("ModesButton");
    Button* button = modes ? modes->Get<Button>() : nullptr;
    if (!button) return;
    // Drops whatever was bound earlier, so that a click leads to GoHome and nothing else.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*this, [this] { GoHome(); });
}

// Names are compared in full. If these canvases were in the list, SetGameplayUI(true) would open
// all of them at the start of a match.
bool HomeUI::IsExcludedFromGameplayUI(const std::string& n) {
    static const char* const excluded[] = {
        "ModeSelectCanvas", "MatchmakingCanvas", "MapCanvas",
        "SettingsCanvas",   "LoadingCanvas",     "SelectPlayerCanvas",
        "RateCanvas",       "ThanksCanvas",      "HelpCanvas"};
    return std::ranges::any_of(excluded, [&](const char* name) { return n == name; });
}

Object* HomeUI::FindInSceneIncludingInactive(const std::string& n) { return FindInScene(n); }

void HomeUI::GoHome() {
    if (gmm) gmm->ShowMenu();
    SetActive(menuDim, false);
    SetGameplayUI(false);
    SetHome(true);
    AudioManager::MusicMenu();
}

void HomeUI::StartMode(int mode) {
    SetHome(false);
    SetGameplayUI(true);
    // Has to follow SetGameplayUI: an object that is in both lists then ends up hidden in mode 1
    // and shown in mode 2.
    SetHideOnlyUI(mode == 2);
    if (gmm) {
        if (mode == 1) {
            gmm->StartMode1();
        } else {
            gmm->StartMode2();
        }
    }
    AudioManager::MusicGame();
}

void HomeUI::BeginMatch(int mode) {
    SelectPlayerUI* select = SelectPlayerUI::Instance();
    if (!Available(select)) {
        AfterSelectPlayer(mode);
        return;
    }
    SetHome(false);
    select->Show(mode, Guard(this, [this, mode] { AfterSelectPlayer(mode); }),
                 Guard(this, [this] { GoHome(); }));
}

void HomeUI::AfterSelectPlayer(int mode) {
    SetHome(false);
    LoadingScreen::Run(Guard(this, [this, mode] {
        MapSelectPopup* map = MapSelectPopup::Instance();
        if (!Available(map)) {
            RunMatch(mode);
            return;
        }
        map->Show(Guard(this, [this, mode] { RunMatch(mode); }),
                  Guard(this, [this, mode] { BackToSelectPlayer(mode); }));
    }));
}

// Falls back to home, unlike BeginMatch: going on to AfterSelectPlayer would reopen the map pop-up
// the player has just left.
void HomeUI::BackToSelectPlayer(int mode) {
    SelectPlayerUI* select = SelectPlayerUI::Instance();
    if (!Available(select)) {
        GoHome();
        return;
    }
    SetHome(false);
    select->Show(mode, Guard(this, [this, mode] { AfterSelectPlayer(mode); }),
                 Guard(this, [this] { GoHome(); }));
}

void HomeUI::RunMatch(int mode) {
    SetHome(false);
    LoadingScreen::Run(Guard(this, [this, mode] {
        // Copied into the lobby's callback, which can run after this lambda has returned and its
        // locals are gone.
        const auto start = Guard(this, [this, mode] { StartMode(mode); });
        if (matchmaking) {
            matchmaking->Begin(mode == 1, Guard(this, [start] { LoadingScreen::Run(start); }));
        } else {
            LoadingScreen::Run(start);
        }
    }));
}

void HomeUI::SetHome(bool v) { SetActive(homeCanvas, v); }
void HomeUI::SetGameplayUI(bool v) { SetAll(gameplayUI, v); }
void HomeUI::SetHideOnlyUI(bool v) { SetAll(hideOnlyUI, v); }

void HomeUI::OnLeaderboard() { Log::Info("[Home] Leaderboard — TODO"); }
void HomeUI::OnSettings() { Log::Info("[Home] Settings — TODO"); }
void HomeUI::OnAd() { Log::Info("[Home] Rewarded ad — TODO"); }
void HomeUI::OnAddCoins() { Log::Info("[Home] Add coins — TODO"); }

// Both parameters are taken by value so that the coroutine owns them; references could outlive the
// caller's arguments.
Routine HomeUI::WireChild(std::string childName, Action action) {
    Object* child = homeCanvas ? homeCanvas->Child(childName) : nullptr;
    if (!child) {
        Log::Warning("[HomeUI] '{}' not found under HomeCanvas.", childName);
        co_return;
    }
    Button& button = child->GetOrAdd<Button>();
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener(*this, std::move(action));
}

}  // namespace veil
