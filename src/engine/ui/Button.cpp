/*
 * Turns pointer events into clicks and shows the button's state as a tint or a swapped sprite. The
 * pointer handlers keep lists of the pointers that hold or hover, CurrentState derives the state
 * from them, and ShowState applies it to the target graphic. OnUpdate calls ShowState again and
 * then advances the tint's fade. A click event ends in Press, which runs the handlers through
 * ClickEvent.
 */
#include "engine/ui/Button.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace veil {

void ClickEvent::Invoke() const {
    // A handler may add or remove handlers.
    std::vector<Handler> handlers = _persistent;
    // From here on the loop uses only the local list, so a handler removed by an earlier one still
    // runs in this round.
    handlers.insert(handlers.end(), _listeners.begin(), _listeners.end());
    for (const Handler& handler : handlers) {
        // The owner is tested right before its call, so a handler that destroys a later handler's
        // owner also stops that later one.
        if (!handler.owned || handler.owner) handler.call();
    }
}

Button::State Button::CurrentState() const {
    // The order of the tests ranks the states: disabled beats pressed, and pressed beats
    // highlighted, so a pointer that holds and hovers shows as pressed.
    if (!interactable) return State::Disabled;
    if (!_pressedBy.empty()) return State::Pressed;
    if (!_over.empty()) return State::Highlighted;
    return State::Normal;
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* chosen = targetGraphic.Get()) return chosen;
    return Get<Graphic>();
}

void Button::Press() {
    if (Running() && interactable) onClick.Invoke();
}

void Button::CopyTo(Object& copy) const {
    auto& button = copy.Add<Button>();
    // Listeners added by code are not carried over; the copy starts with the scene's handlers
    // alone.
    onClick.CopyPersistentTo(button.onClick);
    button.interactable = interactable;
    button.transition = transition;
    button.colors = colors;
    button.spriteState = spriteState;
    // A target elsewhere in the tree cannot be found in the copy; the copy's own graphic serves.
    if (targetGraphic && &targetGraphic->Owner() != &Owner()) button.targetGraphic = nullptr;
}

void Button::OnPointerDown(const PointerEvent& event) {
    // A pointer is listed once however often it goes down, and the button stays pressed until the
    // last listed pointer is lifted.
    if (std::ranges::find(_pressedBy, event.pointerId) == _pressedBy.end()) {
        _pressedBy.push_back(event.pointerId);
    }
    ShowState(false);
}

void Button::OnPointerUp(const PointerEvent& event) {
    std::erase(_pressedBy, event.pointerId);
    ShowState(false);
}

void Button::OnPointerClick(const PointerEvent& /*event*/) { Press(); }

void Button::OnPointerEnter(const PointerEvent& event) {
    if (std::ranges::find(_over, event.pointerId) == _over.end()) _over.push_back(event.pointerId);
    ShowState(false);
}

void Button::OnPointerExit(const PointerEvent& event) {
    std::erase(_over, event.pointerId);
    ShowState(false);
}

void Button::OnEnable() { ShowState(true); }

void Button::OnDisable() {
    // Pointers left in the lists would make the button come back pressed or highlighted.
    _pressedBy.clear();
    _over.clear();
    // Put the graphic back as it was; a hidden button shows its normal look when it comes back.
    if (Graphic* graphic = _tinted.Get()) {
        graphic->SetTint(Colors::White);
        auto* image = dynamic_cast<Image*>(graphic);
        if (image && transition == Transition::SpriteSwap) image->overrideSprite = nullptr;
    }
    _tinted = nullptr;
}

void Button::OnUpdate(float /*dt*/) {
    // Asking every frame picks up changes to public fields such as interactable or colors, which
    // notify nobody.
    ShowState(false);
    Graphic* graphic = _tinted.Get();
    if (!graphic || _fade >= 1) return;
    const float duration = colors.fadeDuration;
    // With a duration of 0.1 and frames of 0.02 seconds, each frame adds 0.2, so the fade takes
    // about five frames. A duration of zero finishes at once and avoids the division.
    _fade = duration > 0 ? std::min(1.0f, _fade + Time().unscaledDt / duration) : 1.0f;
    graphic->SetTint(_tintFrom + (_tintTo - _tintFrom) * _fade);
}

void Button::ShowState(bool instantly) {
    Graphic* graphic = TargetGraphic();
    if (graphic != _tinted.Get()) {
        // The target changed: the old one goes back to its own look.
        if (Graphic* old = _tinted.Get()) old->SetTint(Colors::White);
        _tinted = graphic;
        // A new target has no earlier tint of this button to fade from.
        instantly = true;
    }
    if (!graphic) return;

    const State state = CurrentState();
    Color tint = Colors::White;
    if (transition == Transition::ColorTint) {
        const Color* chosen = &colors.normalColor;
        switch (state) {
            case State::Normal: break;
            case State::Highlighted: chosen = &colors.highlightedColor; break;
            case State::Pressed: chosen = &colors.pressedColor; break;
            case State::Disabled: chosen = &colors.disabledColor; break;
        }
        tint = *chosen * colors.colorMultiplier;
    }
    // Only a sprite-swapping button owns the image's override; others leave it to its owner.
    auto* image = transition == Transition::SpriteSwap ? dynamic_cast<Image*>(graphic) : nullptr;
    if (image) {
        switch (state) {
            case State::Normal: image->overrideSprite = nullptr; break;
            case State::Highlighted: image->overrideSprite = spriteState.highlightedSprite; break;
            case State::Pressed: image->overrideSprite = spriteState.pressedSprite; break;
            case State::Disabled: image->overrideSprite = spriteState.disabledSprite; break;
        }
    }

    if (instantly) {
        _tintFrom = _tintTo = tint;
        _fade = 1;
        graphic->SetTint(tint);
    } else if (tint != _tintTo) {
        // The test above compares with the fade's goal, not the present tint, so repeated calls do
        // not restart a running fade. Starting at the present tint avoids a jump: a fade from 1 to
        // 0.78 reversed halfway sets out from 0.89.
        _tintFrom = graphic->Tint();
        _tintTo = tint;
        _fade = 0;
    }
}

}  // namespace veil
