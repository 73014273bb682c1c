#pragma once

#include <array>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil {

/// A stand-alone colour-matching game: match a creature's colour to a random background from a
/// palette of ten before the clock runs out, and press HIDE. Three lives; it builds its own
/// interface and needs nothing else of the game.
class CamouflageGame : public Component {
public:
    enum class State { Playing = 0, Resolving = 1, GameOver = 2 };

    static const std::array<Color, 10> Palette;

    float winThreshold = 0.85f;  ///< The least match, 0..1, that counts as hidden.
    int startLives = 3;
    float roundTime = 8;  ///< Seconds.

    State state = State::Playing;
    Color targetColor;
    Color veilskinColor;
    int score = 0;
    int streak = 0;
    int lives = 0;
    float timeLeft = 0;

    Ref<Object> canvas;
    Ref<Image> background, veilskinBody, matchBarFill;
    Ref<Text> matchText, scoreText, livesText, timerText, messageText, hideLabel;
    Ref<Button> hideButton;
    std::vector<Ref<Button>> paletteButtons;
    std::shared_ptr<Font> font;
    std::shared_ptr<Sprite> circleSprite, whiteSprite;

    /// 1 for equal colours, 0 for black against white; alpha plays no part.
    static float Match(const Color& a, const Color& b);

    void PickColor(const Color& c);
    void HideOrRetry();

protected:
    void OnStart() override;
    void OnUpdate(float dt) override;

private:
    void BuildUI();
    void BuildCreature(Object& root);
    void BuildMatchBar(Object& root);
    void BuildPalette(Object& root);
    void BuildHideButton(Object& root);
    Text& AddLabel(Object& root, const char* name, int size, TextAnchor alignment, Vec2 anchor,
                   Vec2 position, Vec2 size2);
    Color RandomColor();
    void NewRound();
    void SetInteractable(bool swatches, bool button);
    void ShowMessage(const std::string& text, const Color& color);
    void Refresh();
    void GameOver();
    Routine Judge(bool timedOut);
    Routine BlendOut();
};

}  // namespace veil
