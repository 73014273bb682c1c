/*
 * Finds the map canvas and its buttons once at creation, then runs one choice at a time between
 * Show and either Proceed or Back. Show stores the two continuations and selects map 0; SelectMap
 * moves the frame and sets the level at once, so Confirm only decides whether an ad comes before
 * Proceed. If the canvas is not found, Show goes straight to Proceed.
 */
#include "game/screens/MapSelectPopup.h"

#include "game/ads/AdMgr.h"
#include "game/round/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"

namespace veil {

namespace {

/// What the log says when a paid map is chosen, by map index.
const char* ChosenLine(int map) {
    switch (map) {
        case 1: return "[MapSelect] Map 2 (Room3) chosen.";
        case 2: return "[MapSelect] Map 3 (Room3) chosen.";
        case 3: return "[MapSelect] Map 4 (Room4) chosen.";
        default: return "[MapSelect] Map 5 (Room5) chosen.";
    }
}

}  // namespace

void MapSelectPopup::OnCreate() {
    _instance = this;
    _lm = FindComponent<LevelManager>();
    Resolve();
    SetActive(_canvas, false);
}

void MapSelectPopup::Resolve() {
    Object* canvas = FindInScene(canvasName);
    if (!canvas) {
        Log::Warning("[MapSelect] '{}' not found.", canvasName);
        return;
    }
    _canvas = canvas;
    // Both lists keep the length and order of mapNames. A map that is not found leaves a null
    // entry, so the later indices still match their levels.
    _maps.assign(mapNames.size(), nullptr);
    _frames.assign(mapNames.size(), nullptr);
    for (std::size_t i = 0; i < mapNames.size(); ++i) {
        Object* map = canvas->FindUnder(mapNames[i]);
        if (!map) {
            Log::Warning("[MapSelect] '{}' not found under {}.", mapNames[i], canvasName);
            continue;
        }
        _maps[i] = map;
        _frames[i] = map->Child(selectChildName);
    }
    Object* back = canvas->FindUnder(backButtonName);
    if (Button* click = back ? back->Get<Button>() : nullptr) {
        click->onClick.RemoveAllListeners();
        click->onClick.AddListener(*this, [this] { Back(); });
    }
}

void MapSelectPopup::Show(Action onConfirm, Action onBack) {
    // Stored before the canvas check, because Proceed runs _onConfirm on that path too.
    _onConfirm = std::move(onConfirm);
    _onBack = std::move(onBack);
    if (!_canvas) {
        Proceed();
        return;
    }
    _canvas->SetActive(true);
    SelectMap(0);
}

void MapSelectPopup::SelectMap(int i) {
    // An empty list would give the clamp an upper bound of -1. With three maps, 7 becomes 2 and -1
    // becomes 0.
    if (_maps.empty()) return;
    _selected = Clamp(i, 0, static_cast<int>(_maps.size()) - 1);
    for (std::size_t j = 0; j < _frames.size(); ++j) {
        SetActive(_frames[j], static_cast<int>(j) == _selected);
    }
    if (_lm) _lm->SetLevel(_selected);
}

void MapSelectPopup::Confirm() {
    // Copied so that the log line in the ad callback names the map that was selected when the ad
    // was requested.
    const int map = _selected;
    if (map < 1 || map > LastPaidMap) {
        SetActive(_canvas, false);
        Proceed();
        return;
    }
    // A later map is paid for with a rewarded ad every time it is chosen; without one ready,
    // or when the ad fails or is abandoned, the pop-up stays open.
    AdMgr* ads = AdMgr::Instance();
    if (!ads || !ads->IsRewardReady()) return;
    ads->OnRewardView(Guard(this,
                            [this, map] {
                                SetActive(_canvas, false);
                                Log::Info("{}", ChosenLine(map));
                                Proceed();
                            }),
                      [] {});
}

void MapSelectPopup::Proceed() { RunOnce(_onConfirm); }

void MapSelectPopup::Back() {
    SetActive(_canvas, false);
    // Cleared before _onBack runs: if that leads to a new Show, clearing afterwards would wipe the
    // fresh continuation.
    _onConfirm = nullptr;
    RunOnce(_onBack);
}

}  // namespace veil
