#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace veil {

class LevelManager;

/// The map pop-up on the road into a match, bound to the scene's "MapCanvas". It opens on the
/// first map, which is free; every later map is confirmed only through a rewarded ad, each time.
/// When that ad cannot be had, the pop-up stays open on the same choice.
class MapSelectPopup : public Component {
public:
    std::string canvasName = "MapCanvas";
    /// Map buttons under the canvas, in the level table's order; the scene binds them.
    std::vector<std::string> mapNames{"Map1", "Map2", "Map3"};
    std::string selectChildName = "Select";  ///< Each map button's selection frame.
    std::string backButtonName = "BtnExit";  ///< Bound here to Back.

    static MapSelectPopup* Instance() { return _instance.Get(); }
    /// The scene's canvas was found.
    bool Ready() const { return _canvas.Get() != nullptr; }
    int SelectedMap() const { return _selected; }

    /// Opens the pop-up on the first map; it calls at most one of the two continuations, once.
    /// Without its canvas it confirms at once.
    void Show(Action onConfirm, Action onBack);
    void SelectMap(int i);
    void Confirm();
    void Back();

protected:
    void OnCreate() override;

private:
    /// The highest map index that costs a rewarded ad.
    static constexpr int LastPaidMap = 4;

    void Resolve();
    void Proceed();

    static inline Ref<MapSelectPopup> _instance;
    Ref<Object> _canvas;
    std::vector<Ref<Object>> _maps;
    std::vector<Ref<Object>> _frames;
    Ref<LevelManager> _lm;
    Action _onConfirm;
    Action _onBack;
    int _selected = 0;
};

}  // namespace veil
