#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "engine/scene/System.h"

namespace veil {

/// Where the stand-in ads appear on a phone-like screen: the full-screen card "AdCard" that the
/// three ad services share, and the banner and medium rectangle of the mediation. While the card is
/// up, the game's clock and sound stand still and it takes all input; "AdClose" closes it at any
/// time and "AdRewardEarned" shows once a rewarded card has paid. The banner and the rectangle let
/// every touch through.
class AdScreen : public System {
public:
    /// Seconds of real time that a rewarded card must stay up before it pays.
    static constexpr float RewardSeconds = 3.0f;

    struct Card {
        std::string network;  ///< Which service shows it, as written on the card.
        std::string format;   ///< "Interstitial", "Rewarded", "App open", "Native"...
        bool rewarded = false;
        Action onReward;  ///< Once, when the countdown of a rewarded card ends.
        Action onClick;   ///< Each tap on the card's body.
        Action onClose;   ///< When it is closed, earned or not.
    };

    /// False, and nothing shows, while another card is up.
    bool Show(Card card);
    bool Showing() const { return _showing; }
    bool RewardEarned() const { return _earned; }
    /// Above every canvas of the game.
    static constexpr int SortingOrder = 1000;

    /// Real seconds left before a rewarded card pays; 0 for the others.
    float SecondsLeft() const { return _secondsLeft; }
    /// What the close button does; allowed at any time.
    void Close();
    /// What a tap on the card's body does.
    void Click();

    enum class Slot { Banner, MRec };
    void SetVisible(Slot slot, bool visible);
    bool Visible(Slot slot) const { return slot == Slot::Banner ? _banner : _mrec; }

    void OnFrameStart(float realDt) override;

private:
    /// Builds the objects on first use, and again if something destroyed them.
    Object& View();
    void Refresh();

    Ref<Object> _view;
    Card _card;
    bool _showing = false;
    bool _earned = false;
    bool _wasPaused = false;
    float _secondsLeft = 0;
    bool _banner = false;
    bool _mrec = false;
};

}  // namespace veil
