#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

namespace veil {

/// A button's click handlers. Those that the scene binds are kept apart from those that code
/// adds, and code's removals touch only its own. A handler given an owner never runs once the
/// owner is gone.
class ClickEvent {
public:
    /// A handler bound by the scene.
    void AddPersistent(Action handler) { Add(_persistent, nullptr, std::move(handler)); }
    void AddPersistent(const Tracked& owner, Action handler) {
        Add(_persistent, &owner, std::move(handler));
    }
    /// A handler added by code.
    void AddListener(Action handler) { Add(_listeners, nullptr, std::move(handler)); }
    void AddListener(const Tracked& owner, Action handler) {
        Add(_listeners, &owner, std::move(handler));
    }
    /// Removes every handler that code added; the scene's stay.
    void RemoveAllListeners() { _listeners.clear(); }
    /// Removes the handlers that code added for `owner`.
    void RemoveListeners(const Tracked& owner) {
        std::erase_if(_listeners,
                      [&](const Handler& h) { return h.owned && h.owner.Get() == &owner; });
    }

    int PersistentCount() const { return static_cast<int>(_persistent.size()); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }
    /// The scene's handlers, then code's, each in the order added.
    void Invoke() const;
    /// Gives another event the scene's handlers, as a copy of the button would have them.
    void CopyPersistentTo(ClickEvent& other) const { other._persistent = _persistent; }

private:
    struct Handler {
        bool owned = false;
        Ref<const Tracked> owner;
        Action call;
    };
    static void Add(std::vector<Handler>& to, const Tracked* owner, Action handler) {
        to.push_back({owner != nullptr, owner, std::move(handler)});
    }

    std::vector<Handler> _persistent;
    std::vector<Handler> _listeners;
};

/// Something to press: runs `onClick` when pressed and released over it, and shows its state on
/// its target graphic.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    /// Tints that multiply the target graphic's colour.
    struct ColorBlock {
        Color normalColor = Colors::White;
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;  ///< Unscaled seconds.
    };
    /// Sprites that the target image shows instead of its own; none keeps its own.
    struct SpriteState {
        std::shared_ptr<const Sprite> highlightedSprite;
        std::shared_ptr<const Sprite> pressedSprite;
        std::shared_ptr<const Sprite> disabledSprite;
    };

    ClickEvent onClick;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    /// Shows the state; none is the graphic on the button's own object.
    Ref<Graphic> targetGraphic;

    State CurrentState() const;
    /// The graphic that shows the state now, if any.
    Graphic* TargetGraphic() const;
    /// Runs the click as a press would, when it is active and interactable.
    void Press();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

protected:
    void CopyTo(Object& copy) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float dt) override;
    void ShowState(bool instantly);

    std::vector<int> _pressedBy;  ///< Pointers held down on it.
    std::vector<int> _over;       ///< Pointers over it.
    Color _tintFrom = Colors::White;
    Color _tintTo = Colors::White;
    float _fade = 1;  ///< Share of the fade done.
    Ref<Graphic> _tinted;
};

}  // namespace veil
