#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil {

class GameModeManager;

/// The display at the top of the screen during a match: the round clock as a ring with the
/// seconds in it, a row of fugitive icons to its left, a row of hunter icons to its right, and a
/// pulse of the ring in the last seconds. Everything shown is read from the round each frame.
class MatchHUD : public Component {
public:
    std::shared_ptr<const Sprite> fugitiveIcon, hunterIcon, ringTrack, ringFill;
    int maxPerSide = 8;
    float iconSize = 48;  ///< Units.
    float iconGap = 52;   ///< Units between neighbouring icons' centres.
    float ringSize = 84;  ///< Units.
    int pulseUnderSeconds = 10;
    float pulseSpeed = 8;       ///< Radians of the sine per second.
    float pulseAmount = 0.12f;  ///< Extra scale at the top of the pulse.
    std::shared_ptr<Font> font;

    Ref<Object> canvasGO;
    Ref<Image> ringFillImg;
    Ref<Text> timerText;
    Ref<RectTransform> ringRootRT;
    std::vector<Ref<Image>> fugIcons, hunIcons;
    Ref<GameModeManager> gmm;

    void AuthorUI() { EnsureBuilt(); }

protected:
    void OnStart() override;
    void OnUpdate(float dt) override;

private:
    void EnsureBuilt();
    void Bind(Object& canvas);
    void Build();
    void BuildIcons(Object& canvas, const char* prefix, float side,
                    std::shared_ptr<const Sprite> sprite, std::vector<Ref<Image>>& icons);
    void Refresh();
    void Show();
    void Hide();
};

}  // namespace veil
