#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/NameId.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace veil {

class Animator;
class Button;
class GameModeManager;
class Image;

/// The hiding player's pose panel: nine slots, each holding the character in one body pose, so
/// that its shape helps it hide as well as its paint. Slots 3 to 9 are paid for with rewarded
/// ads, per tap or once a home visit as the remote switch decides. The panel, its slots and its
/// gate button are authored in the scene; this binds them.
class PoseSelectorUI : public Component {
public:
    static constexpr int SlotCount = 9;
    static constexpr int FreeSlots = 2;  ///< "Slot1" and "Slot2" need no ad.
    /// The pose value of each slot index; slot index 0 is "Slot1".
    static constexpr std::array<int, SlotCount> PoseForSlot{4, 1, 3, 2, 5, 6, 7, 8, 9};
    static constexpr NameId PoseHash{"Pose"};

    std::string characterRootName = "Player";
    std::string doiDangButtonName = "Btn_DoiDang";
    std::string paintCanvasName = "PaintUICanvas";
    std::string posePanelName = "PosePanel";
    std::shared_ptr<const Sprite> pickSprite;     ///< Drawn over the chosen slot.
    std::shared_ptr<const Sprite> gateOnSprite;   ///< The gate while the panel is open.
    std::shared_ptr<const Sprite> gateOffSprite;  ///< The gate while the panel is closed.

    /// A pose has been chosen.
    bool HasPose() const { return _activeSlot >= 0; }
    /// The chosen slot index, or -1.
    int ActiveSlot() const { return _activeSlot; }
    bool PanelShown() const;
    /// No pose: the character stands again. No sound, no ad.
    void ClearSelection();

    void Toggle();
    void Open();
    void Close();
    /// A slot button's tap, by slot index 0..8.
    void PickSlot(int slotIndex);
    void SlotAds(int slotIndex, Action onSuccess);
    void SlotNoads(int slotIndex);
    /// Selects the slot, or deselects it when it is the chosen one.
    void ApplyPick(int slotIndex);
    void RewardFail() {}

    void BindAll();
    static Object* FindInScene(const std::string& n);
    static Object* FindSlot(Object& panel, int oneBased);
    Image* EnsurePick(Object& slot);
    void BindGateButton();
    void RefreshPicks();
    /// Binds again what the scene holds; the game never calls it.
    void AuthorUI();

protected:
    void OnStart() override;
    void OnUpdate(float dt) override;

private:
    void SetPose(int pose);

    Ref<Animator> _anim;
    Ref<GameModeManager> _gmm;
    Ref<Object> _panelRoot;
    Ref<Object> _gateTf;
    Ref<Button> _gateBtn;
    Ref<Image> _gateImg;
    int _activeSlot = -1;
    std::vector<Ref<Image>> _slotPicks;
};

}  // namespace veil
