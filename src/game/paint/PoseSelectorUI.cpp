/*
 * Binds a scene-authored panel of pose slots and its gate button, then turns taps into an integer
 * on the character's Animator. A tap enters at PickSlot, which lets it through at once or behind a
 * rewarded ad; both ways end in ApplyPick, where the selection, the Animator, the slot marks and
 * the sound change together. The chosen index is the shared state: -1 stands for no pose, and
 * RefreshPicks redraws the marks from it. BindAll has to run before opening, closing or marking
 * has any visible effect, since those steps skip whatever is unbound.
 */
#include "game/paint/PoseSelectorUI.h"

#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"
#include "game/common/AudioManager.h"
#include "game/common/GameController.h"
#include "game/common/PlayerRef.h"
#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/round/GameModeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace veil {

namespace {

/// A button on the object whose look is the object's image.
Button& EnsureButton(Object& object) {
    Button& button = object.GetOrAdd<Button>();
    if (auto* image = object.Get<Image>()) button.targetGraphic = image;
    return button;
}

// With no RootManager the switch counts as off, so each tap on a slot past the free ones asks for
// an ad.
bool PoseRewardOn() {
    RootManager* root = RootManager::Instance;
    return root && root->PoseReward;
}

}  // namespace

void PoseSelectorUI::OnStart() {
    Object* character = PlayerRef::Resolve(characterRootName);
    _anim = character ? character->GetInChildren<Animator>(Include::Inactive) : nullptr;
    if (!_anim) Log::Warning("[PoseSelector] No Animator on '{}'.", characterRootName);
    SceneUI::EnsureEventSystem();
    BindAll();
    Close();
}

void PoseSelectorUI::OnUpdate(float /*dt*/) {
    // The panel goes with its gate, which the home screen hides whenever the player may not pose.
    if (_panelRoot && _panelRoot->ActiveSelf() && !(_gateTf && _gateTf->Active())) Close();
    // A seeker never poses: a pose carried over from a hiding round would leave the seeking
    // player stuck in it, with its button hidden.
    if (!HasPose()) return;
    // Looked up only once a pose is held, and kept for later frames; until it is found, the pose
    // stays.
    if (!_gmm) _gmm = FindComponent<GameModeManager>();
    if (_gmm && _gmm->RoundActive() && _gmm->PlayerIsSeeker()) ClearSelection();
}

Object* PoseSelectorUI::FindInScene(const std::string& n) {
    if (Object* active = FindActive(n)) return active;
    return PlayerRef::FindInSceneByName(n);
}

// Direct children win over the list paths, and a search under the whole panel comes last. For 3
// the name is "Slot3", tried as a child, then as List/Content/Slot3, then as Content/Slot3.
Object* PoseSelectorUI::FindSlot(Object& panel, int oneBased) {
    const std::string name = "Slot" + std::to_string(oneBased);
    for (Object* child : panel.Children()) {
        if (child->name == name) return child;
    }
    if (Object* listed = panel.Child("List/Content/" + name)) return listed;
    if (Object* listed = panel.Child("Content/" + name)) return listed;
    return panel.FindUnder(name);
}

Image* PoseSelectorUI::EnsurePick(Object& slot) {
    Object* pick = nullptr;
    for (Object* child : slot.Children()) {
        if (child->name == "Pick") {
            pick = child;
            break;
        }
    }
    const bool created = pick == nullptr;
    if (created) pick = &Object::Create("Pick", &slot);
    Image& image = pick->GetOrAdd<Image>();
    // The mark covers the slot, so it must let taps through to the button beneath.
    image.raycastTarget = false;
    if (pickSprite) image.sprite = pickSprite;
    // Colour and size are set only on a mark made here; one authored in the scene keeps its own.
    if (created) {
        image.color = Colors::White;
        pick->GetOrAdd<RectTransform>().Stretch();
    }
    // Drawn over the slot's picture and lock.
    pick->MoveToLastSibling();
    return &image;
}

void PoseSelectorUI::BindAll() {
    // Emptied first so that binding again does not append a second set of marks.
    _slotPicks.clear();
    Object* panel = nullptr;
    if (Object* canvas = FindInScene(paintCanvasName)) panel = canvas->Child(posePanelName);
    if (!panel) panel = FindInScene(posePanelName);
    if (!panel) {
        Log::Warning("[PoseSelector] '{}' not found under '{}'.", posePanelName, paintCanvasName);
    } else {
        _panelRoot = panel;
        if (Object* close = panel->Child("CloseBtn")) EnsureButton(*close);
        for (int n = 1; n <= SlotCount; ++n) {
            Object* slot = FindSlot(*panel, n);
            if (!slot) {
                Log::Warning("[PoseSelector] 'Slot{}' missing.", n);
                // An empty entry holds the missing slot's place, so that index i still means slot
                // i + 1 for the slots after it.
                _slotPicks.emplace_back();
                continue;
            }
            Image* pick = EnsurePick(*slot);
            pick->Owner().SetActive(false);
            _slotPicks.emplace_back(pick);
            EnsureButton(*slot);
        }
    }
    BindGateButton();
    RefreshPicks();
}

void PoseSelectorUI::BindGateButton() {
    Object* gate = FindInScene(doiDangButtonName);
    if (!gate) {
        Log::Warning("[PoseSelector] '{}' not found.", doiDangButtonName);
        return;
    }
    _gateTf = gate;
    _gateBtn = &EnsureButton(*gate);
    _gateImg = gate->Get<Image>();
}

void PoseSelectorUI::RefreshPicks() {
    for (std::size_t i = 0; i < _slotPicks.size(); ++i) {
        if (_slotPicks[i]) {
            _slotPicks[i]->Owner().SetActive(static_cast<int>(i) == _activeSlot);
        }
    }
}

void PoseSelectorUI::AuthorUI() {
    UIFont::Default();
    SceneUI::EnsureEventSystem();
    BindAll();
    Close();
}

bool PoseSelectorUI::PanelShown() const { return _panelRoot && _panelRoot->ActiveSelf(); }

void PoseSelectorUI::Toggle() {
    RootManager::ShowInterAds_Native();
    if (!_panelRoot) return;
    if (_panelRoot->ActiveSelf()) {
        Close();
    } else {
        Open();
    }
}

void PoseSelectorUI::Open() {
    if (!_panelRoot) return;
    _panelRoot->MoveToLastSibling();
    _panelRoot->SetActive(true);
    if (_gateImg && gateOnSprite) _gateImg->sprite = gateOnSprite;
    RefreshPicks();
}

void PoseSelectorUI::Close() {
    if (_panelRoot) _panelRoot->SetActive(false);
    if (_gateImg && gateOffSprite) _gateImg->sprite = gateOffSprite;
}

void PoseSelectorUI::PickSlot(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= SlotCount) return;
    if (slotIndex < FreeSlots) {
        SlotNoads(slotIndex);
        return;
    }
    if (!PoseRewardOn()) {
        // Every tap on a paid slot is paid for, a deselection too.
        AdMgr* ads = AdMgr::Instance();
        if (!ads || !ads->IsRewardReady()) return;
        // A Ref instead of a bare this, as the ad's callbacks run later and test whether the
        // component is still there.
        const Ref<PoseSelectorUI> self = this;
        ads->OnRewardView(
            [self, slotIndex] {
                if (self) self->ApplyPick(slotIndex);
            },
            [self] {
                if (self) self->RewardFail();
            });
        return;
    }
    // Unlocks are numbered from one: index 2 asks about slot 3. Once unlocked, the slot is picked
    // and deselected without an ad.
    const int slot = slotIndex + 1;
    if (GameController::Instance().SlotUnlocked(slot)) {
        SlotNoads(slotIndex);
        return;
    }
    SlotAds(slotIndex, [slot] { GameController::Instance().UnlockSlot(slot); });
}

void PoseSelectorUI::SlotAds(int slotIndex, Action onSuccess) {
    AdMgr* ads = AdMgr::Instance();
    if (!ads || !ads->IsRewardReady()) return;
    const Ref<PoseSelectorUI> self = this;
    ads->OnRewardView(
        [self, slotIndex, onSuccess] {
            // The unlock comes before the test of self, so it is kept even if this component has
            // gone by the time the ad ends.
            if (onSuccess) onSuccess();
            if (self) self->ApplyPick(slotIndex);
        },
        [self] {
            if (self) self->RewardFail();
        });
}

void PoseSelectorUI::SlotNoads(int slotIndex) { ApplyPick(slotIndex); }

void PoseSelectorUI::ApplyPick(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= SlotCount) return;
    // A second tap on the chosen slot gives -1. From no pose, index 2 stores 2 and sends pose 3;
    // the same index again stores -1 and sends pose 0.
    _activeSlot = slotIndex == _activeSlot ? -1 : slotIndex;
    SetPose(_activeSlot < 0 ? 0 : PoseForSlot[static_cast<std::size_t>(slotIndex)]);
    RefreshPicks();
    AudioManager::PoseChange();
}

void PoseSelectorUI::ClearSelection() {
    _activeSlot = -1;
    SetPose(0);
    RefreshPicks();
}

void PoseSelectorUI::SetPose(int pose) {
    if (_anim) _anim->SetInteger(PoseHash, pose);
}

}  // namespace veil
