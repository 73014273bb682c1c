/*
 * Binds a pop-up's stars and buttons by name, lights the stars up to the touched one, and turns
 * the confirmed count into a store visit, a request for feedback or a plain closing. Resolve does
 * the binding once and fills `_on`, the overlays that SetRating switches by index. SetRating also
 * keeps `_rating`, which RateNow and MirrorStars read. The store and feedback paths both set the
 * rated flag in GameData, and CheckRateGame reads that flag before it offers the prompt.
 */
#include "game/screens/RateUI.h"

#include "game/common/GameController.h"
#include "game/common/GameData.h"
#include "game/screens/StoreLink.h"
#include "services/Links.h"
#include "services/Service.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"

namespace veil {

void RateUI::OnCreate() { Resolve(); }

void RateUI::OnEnable() {
    // Until Resolve has finished there are no overlays to switch, and Resolve itself ends with a
    // rating of zero.
    if (_resolved && resetOnShow) SetRating(0);
}

void RateUI::Resolve() {
    if (_resolved) return;
    Object* root = &Owner();
    // The first star decides where the pop-up is. If it is not under this object, the named canvas
    // becomes the root; if that is not found either, the owner stays the root and the lookups
    // below log what they miss.
    if (starNames.empty() || !FindUnder(root, starNames.front())) {
        if (Object* named = FindInScene(canvasName)) root = named;
    }
    _canvas = root;
    // One entry for each star name, null where the star or its overlay is not found, so an index
    // keeps its star's rank after a `continue`.
    _on.assign(starNames.size(), nullptr);
    for (std::size_t i = 0; i < starNames.size(); ++i) {
        Object* star = FindUnder(root, starNames[i]);
        if (!star) {
            Log::Warning("[RateUI] star '{}' not found.", starNames[i]);
            continue;
        }
        if (Object* overlay = Overlay(*star, i)) {
            _on[i] = overlay;
            // The lit star lies over its button and must not take the touch from it.
            if (Image* image = overlay->Get<Image>()) image->raycastTarget = false;
        }
        Button* button = star->Get<Button>();
        if (!button) {
            button = &star->Add<Button>();
            button->transition = Button::Transition::None;
            button->targetGraphic = star->Get<Graphic>();
        }
        // Captured by value for each star: the one at index 2 sets a rating of 3, which lights
        // overlays 0, 1 and 2.
        const int count = static_cast<int>(i) + 1;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this, count] { SetRating(count); });
    }
    BindUnlessSceneBound(*root, rateNowButtonName, [this] { RateNow(); });
    BindUnlessSceneBound(*root, lateButtonName, [this] { Late(); });
    _resolved = true;
    SetRating(0);
}

Object* RateUI::Overlay(Object& star, std::size_t i) const {
    // An entry in `onNames` decides even when no such object is found; the first child serves only
    // stars beyond the end of that list.
    if (i < onNames.size()) return FindUnder(&star, onNames[i]);
    return star.Children().empty() ? nullptr : star.Children().front();
}

void RateUI::BindUnlessSceneBound(Object& root, const std::string& objName, Action action) {
    Object* object = FindUnder(&root, objName);
    if (!object) {
        Log::Warning("[RateUI] button '{}' not found.", objName);
        return;
    }
    Button* button = object->Get<Button>();
    if (!button) {
        Log::Warning("[RateUI] '{}' has no Button.", objName);
        return;
    }
    // What the scene bound stays the button's only job.
    if (button->onClick.PersistentCount() > 0) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*this, std::move(action));
}

Object* RateUI::FindUnder(Object* root, const std::string& name) {
    return root ? root->FindUnder(name) : nullptr;
}

Object* RateUI::FindInScene(const std::string& n) { return veil::FindInScene(n); }

Object* RateUI::ResolveCanvas(Ref<Object>& cache, const std::string& n) {
    // A failed search leaves the cache empty, so the next call searches again.
    if (!cache && !n.empty()) cache = FindInScene(n);
    return cache;
}

void RateUI::SetRating(int count) {
    // `_on` is empty until Resolve has run, so the default bound applies then. With five entries,
    // 7 becomes 5 and -1 becomes 0.
    const int slots = _resolved ? static_cast<int>(_on.size()) : DefaultStars;
    _rating = Clamp(count, 0, slots);
    for (std::size_t i = 0; i < _on.size(); ++i) {
        SetActive(_on[i], static_cast<int>(i) < _rating);
    }
}

void RateUI::Show() {
    if (resetOnShow) SetRating(0);
    SetActive(_canvas, true);
}

void RateUI::Hide() { SetActive(_canvas, false); }

void RateUI::RateNow() {
    // With the default threshold of 4, ratings 4 and 5 go to the store and 1 to 3 to feedback.
    // Zero only closes the pop-up and leaves the rated flag as it was.
    if (_rating >= minStarsToRate) {
        HideRateButton();
        OpenStore();
        ShowThanks();
    } else if (_rating >= 1) {
        HideRateButton();
        GameData::SetIsRate(1);
        ShowHelp();
    } else {
        Hide();
    }
}

void RateUI::HideRateButton() { SetActive(GameController::Instance().btnRate, false); }

void RateUI::OpenStore() {
    const std::string id =
        androidPackageOverride.empty() ? Application::Identifier() : androidPackageOverride;
    Service<Links>().Open(StoreLink::ForPlatform(Application::Platform(), id, iosAppId));
    GameData::SetIsRate(1);
}

void RateUI::ShowThanks() {
    Hide();
    SetActive(ResolveCanvas(_thanks, thanksCanvasName), true);
}

void RateUI::ShowHelp() {
    Object* help = ResolveCanvas(_help, helpCanvasName);
    if (help) MirrorStars(*help);
    Hide();
    SetActive(help, true);
}

void RateUI::MirrorStars(Object& root) {
    for (std::size_t i = 0; i < starNames.size(); ++i) {
        Object* star = FindUnder(&root, starNames[i]);
        if (!star) continue;
        SetActive(Overlay(*star, i), static_cast<int>(i) < _rating);
    }
}

void CheckRateGame::OnEnable() {
    GameController& home = GameController::Instance();
    home.numberRate += 1;
    // Only the enable that brings the count to 1 touches the pop-up; later ones leave it as it is.
    if (home.numberRate == 1) SetActive(home.popupRate, GameData::isRate() == 0);
}

void RotateImage1::OnUpdate(float dt) {
    if (!image) return;
    Object& turned = image->Owner();
    // The step is multiplied on the right, so the turn is about the image's own z axis. At 100
    // degrees per second, a frame of 0.02 s adds 2 degrees.
    turned.SetLocalRotation(turned.LocalRotation() * FromEuler({0, 0, speed * dt}));
}

}  // namespace veil
