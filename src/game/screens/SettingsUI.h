#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil {

/// The settings pop-up: music and sound switches, a graphics level stepper, close and Home. The
/// choices live in the plain store; the graphics level is applied at every game-scene start.
class SettingsUI : public Component {
public:
    /// One on/off switch.
    struct Tog {
        Ref<Image> track;  ///< Carries the button.
        Ref<Image> knob;
        Ref<Text> onLabel;
        Ref<Text> offLabel;
        std::string key;
        bool on = true;
    };

    static constexpr std::array<const char*, 3> QualityNames{"Low", "Medium", "High"};
    static constexpr Vec2 C{0.5f, 0.5f};
    static constexpr Color Bright{1, 1, 1, 1};
    static constexpr Color Dim{1, 1, 1, 0.4f};

    std::shared_ptr<const Sprite> panelSprite, titleSprite, closeIcon;
    std::shared_ptr<const Sprite> toggleTrack, knobOn, knobOff;
    std::shared_ptr<const Sprite> arrowBack, arrowNext;
    std::shared_ptr<const Sprite> homeBg, homeIcon;
    Ref<Object> canvasGO;
    std::shared_ptr<Font> font;
    std::vector<Tog> toggles;
    Ref<Text> qualityLabel;
    int qualityIndex = 1;

    void Show();
    void Hide();
    void OnHome();
    void AuthorUI();
    void BtnShowInter() {}
    void ResolveSprites() {}

    /// A graphics level's settings, on the engine's quality settings and pipeline.
    static void ApplyGraphics(int level);

protected:
    void OnStart() override;

private:
    void EnsureBuilt();
    void Label(Object& popup, const char* name, Vec2 position, const char* text);
    void Switch(Object& popup, const char* name, Vec2 position, const char* key);
    Image& ButtonImage(Object& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::shared_ptr<const Sprite> sprite, bool preserveAspect);
    void BuildHomeButton(Object& popup);
    void WireControls();
    void LoadState();
    void ApplyToggle(Tog& tog);
    void FlipToggle(std::size_t index);
    void StepQuality(int dir);
    void TellSound(const Tog& tog);
};

}  // namespace veil
