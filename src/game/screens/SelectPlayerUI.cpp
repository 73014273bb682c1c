/*
 * Runs the character choice as a small exchange: Show stores two continuations and the match mode,
 * PickCharacter moves the highlight, and Confirm or Back closes the pop-up. Resolve binds the
 * buttons when the component is created and collects their selection frames, which RefreshFrames
 * switches to match `_pending`. Confirm goes on directly when the character is unchanged;
 * otherwise it leaves the choice and the mode in the preferences and reloads the scene.
 */
#include "game/screens/SelectPlayerUI.h"

#include "game/round/LoadingScreen.h"
#include "game/screens/CharacterSelect.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/store/PlainPrefs.h"
#include "engine/ui/Button.h"

namespace veil {

void SelectPlayerUI::OnCreate() {
    _instance = this;
    _cs = FindComponent<CharacterSelect>();
    Resolve();
    SetActive(_canvas, false);
}

void SelectPlayerUI::Resolve() {
    Object* canvas = FindInScene(canvasName);
    if (!canvas) {
        Log::Warning("[SelectPlayer] '{}' not found.", canvasName);
        return;
    }
    _canvas = canvas;
    // Sized before the search, with null for buttons that are not found, so that a frame's index
    // is also its character's index.
    _frames.assign(buttonNames.size(), nullptr);
    for (std::size_t i = 0; i < buttonNames.size(); ++i) {
        Object* button = canvas->FindUnder(buttonNames[i]);
        if (!button) {
            Log::Warning("[SelectPlayer] '{}' not found under {}.", buttonNames[i], canvasName);
            continue;
        }
        _frames[i] = button->Child(selectChildName);
        if (Button* click = button->Get<Button>()) {
            const int index = static_cast<int>(i);
            click->onClick.RemoveAllListeners();
            click->onClick.AddListener(*this, [this, index] { PickCharacter(index); });
        }
    }
    Object* play = canvas->FindUnder(playButtonName);
    if (!play) {
        Log::Warning("[SelectPlayer] '{}' not found under {}.", playButtonName, canvasName);
        return;
    }
    if (Button* click = play->Get<Button>()) {
        click->onClick.RemoveAllListeners();
        click->onClick.AddListener(*this, [this] { Confirm(); });
    }
}

void SelectPlayerUI::Show(int mode, Action onConfirm, Action onBack) {
    _onConfirm = std::move(onConfirm);
    _onBack = std::move(onBack);
    _mode = mode;
    _pending = 0;
    if (!_canvas) {
        if (_onConfirm) _onConfirm();
        return;
    }
    _canvas->SetActive(true);
    RefreshFrames();
}

void SelectPlayerUI::PickCharacter(int i) {
    // With two buttons the range is 0 to 1, so 5 becomes 1. The inner maximum keeps the upper
    // bound at 0 when there are no names.
    _pending = Clamp(i, 0, std::max(0, static_cast<int>(buttonNames.size()) - 1));
    RefreshFrames();
}

void SelectPlayerUI::RefreshFrames() {
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        SetActive(_frames[i], static_cast<int>(i) == _pending);
    }
}

void SelectPlayerUI::Back() {
    SetActive(_canvas, false);
    // Dropped before the other continuation runs, so a closed pop-up cannot confirm later.
    _onConfirm = nullptr;
    RunOnce(_onBack);
}

void SelectPlayerUI::Confirm() {
    SetActive(_canvas, false);
    // If the current character is 1 and the player confirms without picking, `_pending` is still 0
    // from Show, so this counts as a change.
    if (_cs && _cs->CurrentIndex() != _pending) {
        // Another character means another scene: the new home screen picks the road up again.
        LoadingScreen::ShowInstant();
        PlainPrefs& prefs = Use<PlainPrefs>();
        prefs.SetInt(_cs->prefsKey, _pending);
        prefs.SetInt(pendingModeKey, _mode);
        // Both values must be stored before the reload, since the new scene picks them up from
        // there. `_onConfirm` is not run on this path.
        prefs.Save();
        World::Current().ReloadScene();
        return;
    }
    RunOnce(_onConfirm);
}

}  // namespace veil
