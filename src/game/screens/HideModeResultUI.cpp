/*
 * Shows one of four pop-ups at a time and carries a button press on to the next step of the game.
 * Each show call ends in ShowOnly, which hides the other pop-ups, picks the sound and switches the
 * confetti. The two modals just keep the caller's callbacks and run them on a press. The results
 * first roll and credit coins, then fill their rows; their buttons lead to ReplayCurrentMode or
 * ExitToHomeWithLoading, which hide the pop-ups and make the switch in a LoadingScreen callback.
 */
#include "game/screens/HideModeResultUI.h"

#include <fmt/format.h>

#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"
#include "game/common/AudioManager.h"
#include "game/common/GameController.h"
#include "game/common/GameData.h"
#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/common/UiBuild.h"
#include "game/round/GameModeManager.h"
#include "game/round/LoadingScreen.h"
#include "game/screens/HomeUI.h"
#include "game/screens/ScreenBuild.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Find.h"

namespace veil {

using ScreenBuild::Label;
using ScreenBuild::Picture;
using ScreenBuild::Style;

namespace {

constexpr Vec2 ReferenceSize{1920, 1080};
constexpr int SortingOrder = 40;
/// Follows the height alone: the result's banner reaches 530 units above the middle, which a
/// half-and-half match pushes off the top of a screen wider than 16:9.
constexpr float MatchHeight = 1;
/// Row text positions, in from the row's edges so that the icon and the rounded end stay clear.
constexpr float RowLabelX = -58;
// Both offsets are measured from the row's middle. In a row 640 wide the icon ends at -230, the
// label (340 wide) runs from -228 to 112 and the value (150 wide) from 161 to 311, short of the
// edge at 320.
constexpr float RowValueX = 236;
constexpr Color BodyColor{0.95f, 0.97f, 1, 1};

/// A white image that takes touches, with a button that shows its state on it.
Button& ImageButton(Object& parent, const std::string& name, Vec2 position, Vec2 size,
                    std::shared_ptr<const Sprite> sprite) {
    return UiBuild::AddButton(Picture(parent, name, position, size, std::move(sprite)).Owner());
}

}  // namespace

void HideModeResultUI::OnStart() {
    EnsureRefs();
    EnsureBuilt();
    // Comes last because it needs the roots that EnsureBuilt fills in.
    HideAll();
}

void HideModeResultUI::EnsureRefs() {
    // Looked up again while still null, as the replay and home paths call this too.
    if (!homeUI) homeUI = FindComponent<HomeUI>();
    if (!gmm) gmm = FindComponent<GameModeManager>();
}

// Every building step reuses what the scene authored under the same name.
void HideModeResultUI::EnsureBuilt() {
    // The canvas reference doubles as the "already built" mark: every show call comes through
    // here, and only the first one builds.
    if (canvasGO) return;
    if (!font) font = UIFont::Default();
    bool created = false;
    Object& canvas = SceneUI::GetOrCreate("HideResultCanvas", nullptr, created);
    UiBuild::MakeOverlayCanvas(canvas, SortingOrder, ReferenceSize, MatchHeight);
    canvasGO = &canvas;

    if (Object* authored = canvas.Child("CaughtPopup")) {
        caughtRoot = authored;
    } else {
        BuildCaught();
    }
    if (Object* authored = canvas.Child("TimeUpPopup")) {
        timeUpRoot = authored;
    } else {
        BuildTimeUp();
    }
    const std::pair<ResultUI*, const char*> results[] = {{&victory, "VictoryPopup"},
                                                         {&defeat, "DefeatPopup"}};
    for (const auto& [rr, name] : results) {
        if (Object* authored = canvas.Child(name)) {
            rr->root = authored;
            // An authored result keeps its own layout; only its row parts are looked up, so that
            // FillResult can write to them.
            BindResultRows(*rr, *authored);
        } else {
            // The pointer comparison picks the banner, as both results share one builder.
            BuildResultPopup(*rr, name, rr == &victory ? bannerVictory : bannerDefeat);
        }
    }
}

// Builds the frame that both modals share: a dim layer, then a panel with a title, a line of text
// and two buttons. No listener is attached here; `action` and `giveUp` hand the buttons back so
// that each caller can store them and connect its own handlers.
Object& HideModeResultUI::BuildModalPopup(const std::string& rootName,
                                          std::shared_ptr<const Sprite> title,
                                          const std::string& body, const std::string& actionLabel,
                                          Button*& action, Button*& giveUp) {
    Object& root = ScreenBuild::Stretched(*canvasGO, rootName);
    // Black at 55 percent over the whole canvas; the results use a lighter 35 percent.
    UiBuild::AddImage(ScreenBuild::Stretched(root, "Dim"), nullptr, {0, 0, 0, 0.55f});
    Object& panel = Picture(root, "Panel", {0, 0}, {940, 470}, panelCaught).Owner();
    Picture(panel, "Title", {0, 150}, {600, 72}, std::move(title), true);
    Label(panel, "Body", {0, 14}, {760, 50}, body,
          {.size = 33, .weight = FontStyle::Normal, .color = BodyColor}, font);

    action = &ImageButton(panel, "ActionBtn", {-178, -122}, {326, 104}, btnReviveBg);
    Picture(action->Owner(), "Ads", {-98, 0}, {66, 66}, adsIcon, true);
    Label(action->Owner(), "Label", {30, 0}, {210, 56}, actionLabel, {.size = 38}, font);
    giveUp = &ImageButton(panel, "GiveUpBtn", {190, -122}, {300, 104}, btnGiveUpBg);
    Label(giveUp->Owner(), "Label", {0, 0}, {250, 56}, "Give up", {.size = 38}, font);
    return root;
}

void HideModeResultUI::BuildCaught() {
    Button *action = nullptr, *giveUp = nullptr;
    caughtRoot = &BuildModalPopup("CaughtPopup", titleCaught, "Watch an ad to get one more chance.",
                                  "Revive", action, giveUp);
    reviveBtn = action;
    giveUpBtn = giveUp;
    action->onClick.AddListener(*this, [this] { OnReviveClicked(); });
    giveUp->onClick.AddListener(*this, [this] { OnGiveUpClicked(); });
}

void HideModeResultUI::BuildTimeUp() {
    Button *action = nullptr, *giveUp = nullptr;
    timeUpRoot = &BuildModalPopup("TimeUpPopup", titleTimeUp,
                                  "Watch an ad to get 30 extra seconds.", "+30s", action, giveUp);
    extraBtn = action;
    giveUp2Btn = giveUp;
    action->onClick.AddListener(*this, [this] { OnExtraClicked(); });
    giveUp->onClick.AddListener(*this, [this] { OnGiveUp2Clicked(); });
}

// Builds a whole result screen, the same for victory and defeat but for the root's name and the
// banner. The row references go into `rr`, through which FillResult later reaches the value texts.
void HideModeResultUI::BuildResultPopup(ResultUI& rr, const std::string& rootName,
                                        std::shared_ptr<const Sprite> bannerSprite) {
    Object& root = ScreenBuild::Stretched(*canvasGO, rootName);
    rr.root = &root;
    UiBuild::AddImage(ScreenBuild::Stretched(root, "Dim"), nullptr, {0, 0, 0, 0.35f});
    Picture(root, "Banner", {0, 250}, {820, 560}, std::move(bannerSprite), true);

    const std::array<std::shared_ptr<const Sprite>, 3> icons{iconRankPodium, iconPaintMedal,
                                                             iconGold};
    const std::array<const char*, 3> labels{"Rank", "Paint Score", "Gold"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Rows are 92 high and 112 apart, so they sit at y = 30, -82 and -194 with a gap of 20
        // between them.
        Object& row = Picture(root, fmt::format("Row{}", i),
                              {250, 30 - 112 * static_cast<float>(i)}, {640, 92}, statRow)
                          .Owner();
        rr.icon[i] = &Picture(row, "Icon", {-262, 0}, {64, 64}, icons[i], true);
        rr.label[i] =
            &Label(row, "Label", {RowLabelX, 0}, {340, 50}, labels[i],
                   {.size = 34, .alignment = TextAnchor::MiddleLeft, .color = RowLabel}, font);
        // Left empty until FillResult writes the match's numbers; only the coin row, i = 2, is
        // gold.
        rr.value[i] = &Label(row, "Value", {RowValueX, 0}, {150, 50}, "",
                             {.size = 36,
                              .alignment = TextAnchor::MiddleRight,
                              .color = i == 2 ? GoldYellow : Colors::White},
                             font);
    }
    BuildResultButton(root, "HomeBtn", {-320, -370}, btnHomeBg, iconHome, "Home", 48)
        .onClick.AddListener(*this, [this] { OnHomeClicked(); });
    BuildResultButton(root, "GoldBtn", {0, -370}, btnGoldBg, iconAds, "X2 Gold", 54)
        .onClick.AddListener(*this, [this] { OnX2GoldClicked(); });
    BuildResultButton(root, "NextBtn", {320, -370}, btnNextBg, iconNext, "Next", 48)
        .onClick.AddListener(*this, [this] { OnNextClicked(); });
}

Button& HideModeResultUI::BuildResultButton(Object& root, const std::string& name, Vec2 position,
                                            std::shared_ptr<const Sprite> background,
                                            std::shared_ptr<const Sprite> icon,
                                            const std::string& text, float iconSize) {
    Button& button = ImageButton(root, name, position, {290, 100}, std::move(background));
    // The icon lies over the button's own picture, so it is taken out of touch handling and the
    // press goes to the button.
    Picture(button.Owner(), "Icon", {-80, 0}, Vec2(iconSize), std::move(icon), true).raycastTarget =
        false;
    Label(button.Owner(), "Label", {24, 0}, {200, 46}, text, {.size = 32}, font);
    return button;
}

// Depends on the names that BuildResultPopup uses: "Row0" to "Row2", each with "Icon", "Label" and
// "Value". A missing row or part is passed over and its reference stays as it was.
void HideModeResultUI::BindResultRows(ResultUI& rr, Object& root) {
    for (std::size_t i = 0; i < 3; ++i) {
        Object* row = root.Child(fmt::format("Row{}", i));
        if (!row) continue;
        if (Object* icon = row->Child("Icon")) rr.icon[i] = icon->Get<Image>();
        if (Object* label = row->Child("Label")) rr.label[i] = label->Get<Text>();
        if (Object* value = row->Child("Value")) rr.value[i] = value->Get<Text>();
    }
}

void HideModeResultUI::ShowCaught(Action onRevive, Action onGiveUp) {
    EnsureBuilt();
    // Replaces the callbacks of an earlier showing before the pop-up opens, so a press runs the
    // current caller's. Either may be empty, in which case the press does nothing.
    _onRevive = std::move(onRevive);
    _onGiveUp = std::move(onGiveUp);
    ShowOnly(caughtRoot);
}

void HideModeResultUI::ShowTimeUp(Action onExtra, Action onGiveUp) {
    EnsureBuilt();
    _onExtra = std::move(onExtra);
    // Kept apart from the caught modal's give-up callback, so the two modals do not overwrite each
    // other's.
    _onGiveUp2 = std::move(onGiveUp);
    ShowOnly(timeUpRoot);
}

// The unnamed middle argument is not shown. Coins are rolled before the rows are filled because
// the amount is one of the row values.
void HideModeResultUI::ShowVictory(const std::string& rank, int, int paintScore) {
    const int gold = RollAndCredit(true);
    FillResult(victory, rank, paintScore, gold);
}

void HideModeResultUI::ShowDefeat(const std::string& rank, int, int found) {
    const int gold = RollAndCredit(false);
    FillResult(defeat, rank, found, gold);
}

void HideModeResultUI::ShowVictorySeek(const std::string& rank, int, int found) {
    const int gold = RollAndCredit(true);
    FillResult(victory, rank, found, gold);
}

void HideModeResultUI::ShowDefeatSeek(const std::string& rank, int, int found) {
    const int gold = RollAndCredit(false);
    FillResult(defeat, rank, found, gold);
}

// The coins are the player's as soon as the result shows, whatever is pressed after.
int HideModeResultUI::RollAndCredit(bool win) {
    const glm::ivec2 range = win ? winCoinRange : loseCoinRange;
    // The lower and higher bound are sorted out first, so a range entered as {100, 50} draws the
    // same as {50, 100}. The amount is kept in _lastReward because the "X2 Gold" button pays it a
    // second time.
    _lastReward = Rng().Between(std::min(range.x, range.y), std::max(range.x, range.y));
    GameData::SetCoin(GameData::Coin() + _lastReward);
    GameController::Instance().UpdateTextCoin();
    return _lastReward;
}

void HideModeResultUI::FillResult(ResultUI& rr, const std::string& rank, int score, int gold) {
    // Must come before the rows are touched: on a first showing the value texts and the root do
    // not exist until it has run.
    EnsureBuilt();
    // In the order of the rows: a rank, a score of 12 and 75 coins fill them with the rank, "12"
    // and "+75".
    const std::array<std::string, 3> values{rank, fmt::format("{}", score),
                                            fmt::format("+{}", gold)};
    for (std::size_t i = 0; i < 3; ++i) {
        if (Text* value = rr.value[i]) value->text = values[i];
    }
    ShowOnly(rr.root);
}

// The one place where a pop-up becomes visible. Opening one closes the others, so a modal can be
// followed directly by a result without a HideAll in between.
void HideModeResultUI::ShowOnly(Object* root) {
    RootManager::SetNumber(2);
    for (Object* each :
         {caughtRoot.Get(), timeUpRoot.Get(), victory.root.Get(), defeat.root.Get()}) {
        // The test for null keeps a missing pop-up from matching a null `root`.
        SetActive(each, each && each == root);
    }
    SetActive(canvasGO, true);
    // Without the check on `root`, a null argument would equal a victory root that is not set and
    // count as a win.
    const bool won = root && root == victory.root.Get();
    if (won) {
        // Only the results have a sound; the caught and time-up modals play neither.
        AudioManager::Win();
    } else if (root && root == defeat.root.Get()) {
        AudioManager::Lose();
    }
    // Called for every pop-up, not just a win, so that confetti from an earlier victory is
    // stopped.
    PlayVictoryFx(won);
}

void HideModeResultUI::HideAll() {
    for (Object* each :
         {caughtRoot.Get(), timeUpRoot.Get(), victory.root.Get(), defeat.root.Get()}) {
        SetActive(each, false);
    }
    PlayVictoryFx(false);
}

// Keeps each part once it is found and searches again only for those still null. The effect needs
// all three, so a scene that lacks one plays no confetti and the result still opens.
bool HideModeResultUI::FindFx() {
    if (!_fxCam) {
        if (Object* cam = FindInScene("VictoryFxCam")) _fxCam = cam->Get<Camera>();
    }
    if (!_fxImg) {
        if (Object* image = FindInScene("VictoryFxImage")) _fxImg = image->Get<RawImage>();
    }
    if (!_fxEffect) _fxEffect = FindInScene("Effect");
    return _fxCam && _fxImg && _fxEffect;
}

void HideModeResultUI::PlayVictoryFx(bool on) {
    if (!FindFx()) return;
    // The image's parent is what gets shown and hidden, so anything else placed under it follows
    // along.
    Object* frame = _fxImg->Owner().Parent();
    // Inactive systems are collected as well, since the effect object is activated only further
    // down.
    const std::vector<ParticleSystem*> systems =
        _fxEffect->AllInChildren<ParticleSystem>(Include::Inactive);
    if (!on) {
        // Off along with the frame, so the camera does not go on drawing a picture that is hidden.
        _fxCam->SetEnabled(false);
        SetActive(frame, false);
        for (ParticleSystem* system : systems) {
            // Also removes the particles already in the air, rather than letting them live out
            // their time.
            system->Stop(true, ParticleSystem::Stopping::EmittingAndClear);
        }
        return;
    }
    // Made at the first victory and reused for later ones, so a player who never wins does not pay
    // for a full-size texture.
    if (!_fxRT) _fxRT = Texture::RenderTarget(FxSize.x, FxSize.y);
    // Camera and image are joined through the texture before either is switched on, so the
    // confetti goes to the image from the first frame.
    _fxCam->targetTexture = _fxRT;
    _fxImg->texture = _fxRT;
    SetActive(frame, true);
    _fxCam->SetEnabled(true);
    _fxEffect->SetActive(true);
    for (ParticleSystem* system : systems) {
        // Cleared first, so that each victory starts from an empty burst.
        system->Clear(true);
        system->Play(true);
    }
}

void HideModeResultUI::OnX2GoldClicked() {
    AdMgr* ads = AdMgr::Instance();
    // With no ad manager there is nothing to earn the second payment with, so the button acts as a
    // plain replay.
    if (!ads) {
        ReplayCurrentMode();
        return;
    }
    // Both outcomes end in a replay; only the successful one adds coins first.
    ads->OnRewardView(Guard(this, [this] { GrantDoubleReward(); }),
                      Guard(this, [this] { RewardFail(); }));
}

void HideModeResultUI::GrantDoubleReward() {
    // The first payment was made when the result opened, so adding it once more doubles it: 70
    // then and 70 now make 140.
    GameData::SetCoin(GameData::Coin() + _lastReward);
    GameController::Instance().UpdateTextCoin();
    ReplayCurrentMode();
}

void HideModeResultUI::OnNextClicked() {
    // The interstitial is asked for before the replay hides the result and starts the loading
    // overlay.
    RootManager::ShowInterAds_Native();
    ReplayCurrentMode();
}

void HideModeResultUI::OnHomeClicked() {
    RootManager::ShowInterAds_Native();
    ExitToHomeWithLoading();
}

// The same role in the same room again, past the pop-ups and the lobby.
void HideModeResultUI::ReplayCurrentMode() {
    EnsureRefs();
    // Read at the press and captured by value, because the callback may run only after the overlay
    // has finished. Without a mode manager the player counts as hiding.
    const bool seeking = gmm && gmm->PlayerIsSeeker();
    HideAll();
    LoadingScreen::Run(Guard(this, [this, seeking] {
        // The home screen's replay is preferred; the mode manager is the fallback, with mode 1 for
        // seeking and mode 2 for hiding.
        if (homeUI) {
            seeking ? homeUI->PlayAgainSeek() : homeUI->PlayAgainHide();
        } else if (gmm) {
            seeking ? gmm->StartMode1() : gmm->StartMode2();
        }
    }));
}

void HideModeResultUI::ExitToHomeWithLoading() {
    EnsureRefs();
    // The pop-ups go before the overlay starts. When the overlay is switched off, Run calls the
    // callback straight away, so they must already be hidden by then.
    HideAll();
    LoadingScreen::Run(Guard(this, [this] {
        // Same preference as in the replay: the home screen if there is one, else the mode
        // manager's menu.
        if (homeUI) {
            homeUI->GoHome();
        } else if (gmm) {
            gmm->ShowMenu();
        }
    }));
}

}  // namespace veil
