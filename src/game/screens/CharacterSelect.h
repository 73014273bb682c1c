#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"

namespace veil {

class GameModeManager;

/// Applies the saved character when the game scene starts: it alone is left active, at the home
/// spot, and it becomes the active player. It can also lay out a row of character buttons on the
/// home screen, each of which saves its character and reloads the scene.
class CharacterSelect : public Component {
public:
    std::vector<Ref<Object>> characters;  ///< The playable characters; the first is the default.
    std::vector<std::string> buttonLabels{"Player", "Player 2"};
    Vec3 homePos{-54.7f, -1.04f, 25.4f};  ///< World units.
    Vec3 homeEuler{0, 0, 0};              ///< Degrees.
    Vec3 homeScale{1, 1, 1};
    bool showHomeButtons = false;
    Vec2 buttonSize{300, 110};  ///< Canvas units.
    float buttonGap = 30;       ///< Canvas units.
    Vec2 rowPosition{40, -40};  ///< From the screen's top left corner, canvas units, y down.
    std::string prefsKey = "SelectedCharacter";
    Ref<GameModeManager> gmm;
    Ref<Object> canvasGO;  ///< "CharSelectCanvas", once the buttons are built.
    std::vector<Ref<Image>> btnBgs;

    /// The saved choice, kept within the list; 0 without characters.
    int CurrentIndex() const;
    /// Saves another character and reloads the scene; the current one changes nothing.
    void Select(int i);

    /// Before everyone else's creation step, so that the player is known to all of them.
    int ExecutionOrder() const override { return -100; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static constexpr Color CurrentColor{0.2f, 0.6f, 0.32f, 0.97f};
    static constexpr Color OtherColor{0.18f, 0.2f, 0.26f, 0.95f};
    static constexpr int LabelSize = 40;

    void OnUpdate(float dt) override;
    void ApplyChoice();
    void BuildButtons();
    void RefreshHighlight();
    static std::shared_ptr<const Sprite> Solid();

    static inline std::shared_ptr<const Sprite> _solid;
};

}  // namespace veil
