#include "services/AdScreen.h"

#include "engine/scene/World.h"

namespace veil {

bool AdScreen::Show(Card card) {
    if (_showing) return false;
    _card = std::move(card);
    _showing = true;
    _earned = false;
    _secondsLeft = _card.rewarded ? RewardSeconds : 0.0f;
    World& world = World::Current();
    _wasPaused = world.Paused();
    world.SetPaused(true);
    return true;
}

void AdScreen::Close() {
    if (!_showing) return;
    _showing = false;
    World::Current().SetPaused(_wasPaused);
    // Taken out first: the handler may show the next card.
    const Action onClose = std::exchange(_card.onClose, {});
    _card = {};
    if (onClose) onClose();
}

void AdScreen::Click() {
    if (_showing && _card.onClick) _card.onClick();
}

void AdScreen::SetVisible(Slot slot, bool visible) {
    (slot == Slot::Banner ? _banner : _mrec) = visible;
}

void AdScreen::OnFrameStart(float realDt) {
    if (!_showing || !_card.rewarded || _earned) return;
    _secondsLeft = std::max(0.0f, _secondsLeft - realDt);
    if (_secondsLeft > 0) return;
    _earned = true;
    if (_card.onReward) _card.onReward();
}

}  // namespace veil
