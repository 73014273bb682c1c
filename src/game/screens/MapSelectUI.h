#pragma once

#include <string>

#include "engine/ui/Text.h"

namespace veil {

class GameModeManager;
class LevelManager;

/// A "Map: " button on the home screen that steps through the maps and shows the chosen one.
class MapSelectUI : public Component {
public:
    std::string homeCanvasName = "HomeCanvas";
    Vec2 anchoredPos{0, -150};  ///< From the canvas's top centre, canvas units; when built.
    Vec2 size{380, 96};         ///< Canvas units; when built.
    int fontSize = 34;
    Ref<Text> label;
    Ref<GameModeManager> gmm;
    Ref<LevelManager> lm;

    void OnClick();
    void RefreshLabel();
    /// Builds the button and refreshes its label.
    void AuthorUI();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    static constexpr Color ButtonColor{0.12f, 0.13f, 0.2f, 0.85f};

    void Build();
};

}  // namespace veil
