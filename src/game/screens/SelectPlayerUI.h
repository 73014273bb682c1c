#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace veil {

class CharacterSelect;

/// The character pop-up on the road into a match, bound to the scene's "SelectPlayerCanvas". It
/// always opens on the first character. Confirming another character than the saved one saves it
/// with the pending match mode and reloads the scene, whose home screen then resumes the road.
class SelectPlayerUI : public Component {
public:
    std::string canvasName = "SelectPlayerCanvas";
    /// Character buttons under the canvas, in the character choice's order.
    std::vector<std::string> buttonNames{"BtnPlayer", "BtnPlayer2"};
    std::string playButtonName = "ButtonPlay";
    std::string selectChildName = "Select";  ///< Each button's selection frame.
    std::string backButtonName = "BtnExit";  ///< Bound by the scene to Back.
    std::string pendingModeKey = "PendingMatchMode";

    /// The last one created; none before.
    static SelectPlayerUI* Instance() { return _instance.Get(); }
    /// The scene's canvas was found.
    bool Ready() const { return _canvas.Get() != nullptr; }
    /// The character highlighted now.
    int Pending() const { return _pending; }

    /// Opens the pop-up; it calls at most one of the two continuations, once. Without its canvas
    /// it confirms at once.
    void Show(int mode, Action onConfirm, Action onBack);
    void PickCharacter(int i);
    void Confirm();
    void Back();

protected:
    void OnCreate() override;

private:
    void Resolve();
    void RefreshFrames();

    static inline Ref<SelectPlayerUI> _instance;
    Ref<Object> _canvas;
    std::vector<Ref<Object>> _frames;
    Ref<CharacterSelect> _cs;
    Action _onConfirm;
    Action _onBack;
    int _mode = 0;
    int _pending = 0;
};

}  // namespace veil
