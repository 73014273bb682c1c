#include "scenes/sample/Builders.h"
#include "scenes/sample/MatchLayout.h"
#include "game/common/GameController.h"
#include "game/common/SceneUI.h"
#include "game/common/UiBuild.h"
#include "game/screens/HomeUI.h"
#include "game/screens/MatchHUD.h"
#include "game/screens/SettingsUI.h"

namespace veil::scenes::sample {

namespace {

using UiBuild::AddImage;
using UiBuild::LoadSprite;
using UiBuild::Place;

/// A button that shows a sprite, at a place on the canvas.
Button& SpriteButton(Object& parent, const std::string& name, const std::string& sprite,
                     Vec2 anchor, Vec2 position, Vec2 size) {
    Object& object = Object::Create(name, &parent);
    Place(object, anchor, position, size);
    AddImage(object, LoadSprite(sprite)).preserveAspect = true;
    return UiBuild::AddButton(object);
}

/// A round button: a coloured disc with an icon on it.
Button& IconButton(Object& parent, const std::string& name, const std::string& icon, Vec2 anchor,
                   Vec2 position) {
    Object& object = Object::Create(name, &parent);
    Place(object, anchor, position, {124, 124});
    AddImage(object, LoadSprite("ButtonPurple"));
    Button& button = UiBuild::AddButton(object);
    Object& glyph = Object::Create("Icon", &object);
    Place(glyph, {0.5f, 0.5f}, {0, 4}, {76, 76});
    AddImage(glyph, LoadSprite(icon)).raycastTarget = false;
    return button;
}

/// The coin balance in the upper right corner; its label joins the home controller's list.
void BuildCoins(Object& canvas, HomeUI& home) {
    Object& panel = Object::Create("CoinPanel", &canvas);
    Place(panel, {1, 1}, {-40, -36}, {330, 96});
    AddImage(panel, LoadSprite("CoinPanel"));
    Object& icon = Object::Create("CoinIcon", &panel);
    Place(icon, {0, 0.5f}, {44, 2}, {78, 78});
    AddImage(icon, LoadSprite("CoinIcon")).raycastTarget = false;
    Object& label = Object::Create("TxtCoin", &panel);
    Place(label, {0.5f, 0.5f}, {6, 2}, {150, 70});
    Text& text = UiBuild::AddText(label, "100", 46);
    text.raycastTarget = false;
    GameController::Instance().txtCoin.emplace_back(text);
    Object& plus = Object::Create("BtnAddCoins", &panel);
    Place(plus, {1, 0.5f}, {-40, 2}, {64, 64});
    AddImage(plus, LoadSprite("PlusIcon"));
    UiBuild::AddButton(plus).onClick.AddPersistent(home, [&home] { home.OnAddCoins(); });
}

/// The round clock and the two teams' icons at the top of the screen during a match.
void BuildMatchHud() {
    MatchHUD& hud = Object::Create("MatchHUD").Add<MatchHUD>();
    hud.fugitiveIcon = LoadSprite("FugitiveIcon");
    hud.hunterIcon = LoadSprite("HunterIcon");
    hud.ringTrack = LoadSprite("RingTrack");
    hud.ringFill = LoadSprite("RingFill");
}

}  // namespace

/// The settings pop-up, built as the scene holds it so that its close and Home controls can be
/// bound here, and a settings button for use during a match.
SettingsUI& BuildSettings() {
    SettingsUI& settings = Object::Create("SettingsUI").Add<SettingsUI>();
    settings.panelSprite = LoadSprite("Panel");
    settings.titleSprite = LoadSprite("TitleSettings");
    settings.closeIcon = LoadSprite("CloseIcon");
    settings.toggleTrack = LoadSprite("ToggleTrack");
    settings.knobOn = LoadSprite("KnobOn");
    settings.knobOff = LoadSprite("KnobOff");
    settings.arrowBack = LoadSprite("ArrowBack");
    settings.arrowNext = LoadSprite("ArrowNext");
    settings.homeBg = LoadSprite("ButtonGreen");
    settings.homeIcon = LoadSprite("IconHome");
    settings.AuthorUI();
    Object& popup = *settings.canvasGO->Child("Popup");
    popup.Child("CloseBtn")->Get<Button>()->onClick.AddPersistent(settings, [&settings] {
        settings.Hide();
    });
    popup.Child("HomeBtn")->Get<Button>()->onClick.AddPersistent(
        settings, [&settings] { settings.OnHome(); });

    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas("MatchButtonsCanvas", created);
    UiBuild::MakeOverlayCanvas(canvas, 12, {1920, 1080}, 1);
    IconButton(canvas, "BtnSettings", "SettingsIcon", {0, 1}, layout::SettingsCorner)
        .onClick.AddPersistent(settings, [&settings] { settings.Show(); });
    return settings;
}

void BuildHomeScreen() {
    BuildMatchHud();
    SettingsUI& settings = BuildSettings();
    Object& root = SceneUI::UIRoot();
    Object& canvas = Object::Create("HomeCanvas", &root);
    UiBuild::MakeOverlayCanvas(canvas, 20, {1920, 1080}, 1);
    HomeUI& home = Object::Create("HomeUI").Add<HomeUI>();

    Object& dim = Object::Create("MenuDim", &canvas);
    UiBuild::Stretch(dim);
    AddImage(dim, nullptr, {0.05f, 0.03f, 0.12f, 0.45f});
    dim.SetActive(false);

    Object& logo = Object::Create("Logo", &canvas);
    Place(logo, {0.5f, 1}, {0, -170}, {760, 290});
    AddImage(logo, LoadSprite("Logo")).preserveAspect = true;

    // Each mode button also reports the mode chosen to analytics.
    GameController& controller = GameController::Instance();
    Button& seek = SpriteButton(canvas, "BtnSeek", "HomeSeek", {0.5f, 0}, {-250, 230}, {440, 340});
    seek.onClick.AddPersistent(controller, [&controller] { controller.OffHead(); });
    seek.onClick.AddPersistent(home, [&home] { home.BeginMatch(1); });
    Button& hide = SpriteButton(canvas, "BtnHide", "HomeHide", {0.5f, 0}, {250, 230}, {440, 340});
    hide.onClick.AddPersistent(controller, [&controller] { controller.OnHead(); });
    hide.onClick.AddPersistent(home, [&home] { home.BeginMatch(2); });

    BuildCoins(canvas, home);
    IconButton(canvas, "BtnLeaderboard", "LeaderboardIcon", {0, 1}, {100, -235})
        .onClick.AddPersistent(home, [&home] { home.OnLeaderboard(); });
    IconButton(canvas, "BtnAd", "AdIcon", {0, 1}, {100, -360}).onClick.AddPersistent(home, [&home] {
        home.OnAd();
    });
    // Last in the column, so that the column stays closed once a rating has hidden it.
    Button& rate = IconButton(canvas, "BtnRate", "RateIcon", {0, 1}, {100, -485});
    rate.onClick.AddPersistent(home, [] { GameController::Instance().ShowRate(); });
    GameController::Instance().btnRate = &rate.Owner();
    IconButton(canvas, "BtnSettings", "SettingsIcon", {0, 1}, {100, -110})
        .onClick.AddPersistent(settings, [&settings] { settings.Show(); });
}

}  // namespace veil::scenes::sample
