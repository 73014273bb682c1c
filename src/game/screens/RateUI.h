#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"

namespace veil {

/// The rate prompt, bound by name to an authored pop-up with five stars, "rate now" and "later".
/// A good rating sends the player to the store page and thanks them; a poor one shows the
/// feedback pop-up with the same stars. Either marks the game as rated, which keeps the prompt
/// and the home screen's rate button away.
class RateUI : public Component {
public:
    std::string canvasName = "RateCanvas";
    std::vector<std::string> starNames{"s1", "s2", "s3", "s4", "s5"};     ///< Lowest first.
    std::vector<std::string> onNames{"on1", "on2", "on3", "on4", "on5"};  ///< Lit overlays.
    std::string rateNowButtonName = "ButtonRateNow";
    std::string lateButtonName = "ButtonLate";
    std::string thanksCanvasName = "ThanksCanvas";  ///< Empty for none.
    std::string helpCanvasName = "HelpCanvas";      ///< Empty for none.
    int minStarsToRate = 4;                         ///< Lit stars that lead to the store.
    bool resetOnShow = true;
    std::string androidPackageOverride;  ///< Empty uses the application identifier.
    std::string iosAppId;                ///< Empty links to the web page on iOS.
    /// Inside a development editor the link would be logged rather than opened. This program has
    /// no editor: wherever links must not open, the link service logs them instead.
    bool logStoreInEditor = true;

    int Rating() const { return _rating; }

    void Show();
    void Late() { Hide(); }
    void RateNow();
    void SetRating(int count);
    void Hide();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    static constexpr int DefaultStars = 5;

    void Resolve();
    /// Gives the named button under the root that action, unless the scene bound it already.
    void BindUnlessSceneBound(Object& root, const std::string& objName, Action action);
    static Object* FindUnder(Object* root, const std::string& name);
    static Object* FindInScene(const std::string& n);
    Object* ResolveCanvas(Ref<Object>& cache, const std::string& n);
    Object* Overlay(Object& star, std::size_t i) const;
    void ShowThanks();
    void ShowHelp();
    void MirrorStars(Object& root);
    void HideRateButton();
    void OpenStore();

    Ref<Object> _canvas;
    std::vector<Ref<Object>> _on;
    int _rating = 0;
    bool _resolved = false;
    Ref<Object> _thanks, _help;
};

/// Offers the rate prompt the first time its object is enabled in each load of the game scene,
/// unless the player has rated.
class CheckRateGame : public Component {
protected:
    void OnEnable() override;
};

/// Turns an image about its own axis: a spinner.
class RotateImage1 : public Component {
public:
    Ref<Image> image;
    float speed = 100;  ///< Degrees per second.

private:
    void OnUpdate(float dt) override;
};

}  // namespace veil
