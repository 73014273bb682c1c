#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil {

/// The lobby before a match: two columns of name slots, fugitives and hunters, that fill one by
/// one with made-up players over a few seconds, a bar and a counter of those who have joined, and
/// a short pause once the room is full. It also holds the team sizes of every match.
class MatchmakingUI : public Component {
public:
    /// One name slot.
    struct Slot {
        Ref<Object> go;
        Ref<Image> bg;
        Ref<Text> label;
    };
    enum class State { Idle = 0, Filling = 1, Ready = 2 };

    std::shared_ptr<const Sprite> panelSprite, titleSprite;
    std::shared_ptr<const Sprite> columnBoxSprite;
    std::shared_ptr<const Sprite> fugitiveLabel, hunterLabel;
    std::shared_ptr<const Sprite> fugitiveIcon, hunterIcon;
    std::shared_ptr<const Sprite> nameGreen, nameGray;  ///< The player's slot, everyone else's.
    std::shared_ptr<const Sprite> barTrack, barFill;
    std::shared_ptr<const Sprite> mapSprite, mapBorder;
    std::shared_ptr<const Sprite> dividerH, dividerV;
    std::shared_ptr<const Sprite> coinPanel, coinIcon, plusIcon, settingsIcon, adIcon;
    int coinAmount = 10000;    ///< Shown in the top bar, whatever the player holds.
    int totalPlayers = 8;      ///< In a match, the player included.
    int hunterSlots = 3;       ///< Seekers in a match, the player included when seeking.
    float fillSeconds = 4.5f;  ///< From one player to all of them.
    float readyPause = 0.8f;   ///< Seconds shown full before the match.
    static const std::array<const char*, 18> NAMES;
    std::shared_ptr<Font> font;
    Ref<Object> canvasGO;
    Ref<Image> barFillImg;
    Ref<Text> counterText, hintText;
    std::vector<Slot> fugSlots, hunSlots;  ///< Top to bottom.
    std::vector<Slot> revealOrder;
    Action onReady;
    bool playerIsHunter = false;
    int joined = 0;
    float fillTimer = 0, doneTimer = 0;  ///< Seconds.
    State state = State::Idle;

    int FugitiveCount() const { return totalPlayers - hunterSlots; }
    int HunterCount() const { return hunterSlots; }

    /// Shows the lobby for a player who seeks (`hunter`) or hides, and calls `ready` once when it
    /// closes. A second call restarts it with new names.
    void Begin(bool hunter, Action ready);
    void AuthorUI() { EnsureBuilt(); }

private:
    void OnUpdate(float dt) override;
    void EnsureBuilt();
    void BindUI(Object& canvas);
    void BuildUI();
    void BuildColumn(Object& panel, bool hunter, float x);
    void BuildTopBar(Object& canvas);
    void FillNames();
    void OrderReveal(const Slot* player);
    void SetSlot(const Slot& slot, const std::string& name, bool highlight);
    void Reveal(int target);
    void UpdateBarAndCounter();
    void Close();
};

}  // namespace veil
