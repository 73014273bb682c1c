#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace veil {

class GameModeManager;
class HomeUI;

/// The pop-ups at a match's decision points, which the bot round controllers open: the caught
/// modal (revive through a rewarded ad, or give up), the time-up modal (thirty more seconds
/// through a rewarded ad, or give up), and the victory and defeat results of either role. A result
/// credits its coins as it opens and leads on through "X2 Gold", "Next" or "Home"; a victory
/// plays confetti through a camera of its own. Any of them ends the player's painting and posing.
class HideModeResultUI : public Component {
public:
    /// One result pop-up: row 0 the rank, row 1 the score, row 2 the coins.
    struct ResultUI {
        Ref<Object> root;
        std::array<Ref<Image>, 3> icon;
        std::array<Ref<Text>, 3> label;
        std::array<Ref<Text>, 3> value;
    };

    static constexpr Color RowLabel{0.92f, 0.94f, 1, 1};
    static constexpr Color GoldYellow{1, 0.86f, 0.3f, 1};

    std::shared_ptr<const Sprite> panelCaught;
    std::shared_ptr<const Sprite> titleCaught, titleTimeUp;
    std::shared_ptr<const Sprite> btnReviveBg, btnGiveUpBg;
    std::shared_ptr<const Sprite> adsIcon;
    std::shared_ptr<const Sprite> bannerVictory, bannerDefeat;
    std::shared_ptr<const Sprite> iconRankPodium, iconPaintMedal, iconGold;
    std::shared_ptr<const Sprite> statRow;
    std::shared_ptr<const Sprite> btnHomeBg, btnGoldBg, btnNextBg;
    std::shared_ptr<const Sprite> iconHome, iconNext, iconAds;
    glm::ivec2 winCoinRange{50, 100};  ///< Coins for a win, both ends included.
    glm::ivec2 loseCoinRange{30, 50};  ///< Coins for a loss, both ends included.
    int _lastReward = 0;               ///< Coins credited by the last result.
    std::shared_ptr<Font> font;
    Ref<Object> canvasGO;
    Ref<Object> caughtRoot, timeUpRoot;
    Ref<Button> reviveBtn, giveUpBtn;
    Ref<Button> extraBtn, giveUp2Btn;
    ResultUI victory, defeat;
    Action _onRevive, _onGiveUp;
    Action _onExtra, _onGiveUp2;
    Ref<HomeUI> homeUI;
    Ref<GameModeManager> gmm;
    Ref<Camera> _fxCam;
    Ref<RawImage> _fxImg;
    Ref<Object> _fxEffect;
    std::shared_ptr<Texture> _fxRT;

    void ShowCaught(Action onRevive, Action onGiveUp);
    void ShowTimeUp(Action onExtra, Action onGiveUp);
    void ShowVictory(const std::string& rank, int survivalSecs, int paintScore);
    void ShowDefeat(const std::string& rank, int timeLeftSecs, int found);
    void ShowVictorySeek(const std::string& rank, int timeLeftSecs, int found);
    void ShowDefeatSeek(const std::string& rank, int timeLeftSecs, int found);
    /// Hides all four pop-ups and stops the victory effect; the canvas stays as it is.
    void HideAll();

    // The buttons, for built and authored pop-ups alike. A modal stays up until its caller
    // hides or replaces it.
    void OnReviveClicked() { Call(_onRevive); }
    void OnGiveUpClicked() { Call(_onGiveUp); }
    void OnExtraClicked() { Call(_onExtra); }
    void OnGiveUp2Clicked() { Call(_onGiveUp2); }
    void OnX2GoldClicked();
    void OnNextClicked();
    void OnHomeClicked();

    void AuthorUI() { EnsureBuilt(); }
    /// The sprites are set by the scene; nothing is loaded here.
    void ResolveSprites() {}

protected:
    void OnStart() override;

private:
    /// The victory effect's picture, in pixels.
    static constexpr glm::ivec2 FxSize{1920, 1080};

    static void Call(const Action& action) {
        if (action) action();
    }
    void EnsureRefs();
    void EnsureBuilt();
    Object& BuildModalPopup(const std::string& rootName, std::shared_ptr<const Sprite> title,
                            const std::string& body, const std::string& actionLabel,
                            Button*& action, Button*& giveUp);
    void BuildCaught();
    void BuildTimeUp();
    void BuildResultPopup(ResultUI& rr, const std::string& rootName,
                          std::shared_ptr<const Sprite> bannerSprite);
    Button& BuildResultButton(Object& root, const std::string& name, Vec2 position,
                              std::shared_ptr<const Sprite> background,
                              std::shared_ptr<const Sprite> icon, const std::string& text,
                              float iconSize);
    static void BindResultRows(ResultUI& rr, Object& root);
    int RollAndCredit(bool win);
    void FillResult(ResultUI& rr, const std::string& rank, int score, int gold);
    void ShowOnly(Object* root);
    void PlayVictoryFx(bool on);
    bool FindFx();
    void GrantDoubleReward();
    void RewardFail() { ReplayCurrentMode(); }
    void ReplayCurrentMode();
    void ExitToHomeWithLoading();
};

}  // namespace veil
