#include <fmt/format.h>

#include "scenes/sample/Builders.h"
#include "game/common/EffectTemplate.h"
#include "game/common/GameController.h"
#include "game/common/SceneUI.h"
#include "game/common/UiBuild.h"
#include "game/round/LevelManager.h"
#include "game/screens/CharacterSelect.h"
#include "game/screens/HideModeResultUI.h"
#include "game/screens/MapSelectPopup.h"
#include "game/screens/MatchmakingUI.h"
#include "game/screens/RateUI.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/SelectPlayerUI.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RawImage.h"

namespace veil::scenes::sample {

namespace {

using ScreenBuild::Label;
using ScreenBuild::Picture;
using UiBuild::LoadSprite;

/// The pop-ups of the road sit above the home screen and below the loading overlay.
constexpr int RoadPopupOrder = 44;
constexpr Vec2 Landscape{1920, 1080};
constexpr Color CardInk{0.22f, 0.13f, 0.42f, 1};
constexpr Color DimColor{0.03f, 0.02f, 0.08f, 0.6f};

/// The playable characters, in the order of the character pop-up's buttons.
struct Character {
    const char* name;
    const char* portrait;
};
constexpr Character Characters[] = {{"Vuzo", "VuzoPortrait"}, {"Vavi", "VaviPortrait"}};

/// A pop-up's canvas under the interface root with its dim layer, at that order.
Object& DimmedCanvas(const std::string& name, int order) {
    Object& canvas = Object::Create(name, &SceneUI::UIRoot());
    UiBuild::MakeOverlayCanvas(canvas, order, Landscape, 1);
    UiBuild::AddImage(ScreenBuild::Stretched(canvas, "Dim"), nullptr, DimColor);
    return canvas;
}

/// A panel with a ribbon title on it.
Object& TitledPanel(Object& parent, const std::string& title, Vec2 size) {
    Object& panel = Picture(parent, "Panel", {0, 0}, size, LoadSprite("Panel")).Owner();
    Object& ribbon =
        Picture(panel, "Title", {0, size.y * 0.5f - 6}, {700, 120}, LoadSprite("Ribbon")).Owner();
    Label(ribbon, "Text", {0, 8}, {600, 80}, title, {.size = 50}, nullptr);
    return panel;
}

/// A road pop-up: its canvas under the interface root, a dim layer, and a panel with a ribbon
/// title. Returns the panel; the pop-up's own buttons go straight onto the canvas, so that they
/// are known by the canvas's name.
Object& PopupPanel(const std::string& canvasName, const std::string& title, Vec2 size) {
    return TitledPanel(DimmedCanvas(canvasName, RoadPopupOrder), title, size);
}

/// A large button with a word on it.
Button& WordButton(Object& parent, const std::string& name, const std::string& word, Vec2 position,
                   Vec2 size = {380, 130}, const char* sprite = "ButtonGreen") {
    Image& image = Picture(parent, name, position, size, LoadSprite(sprite));
    Label(image.Owner(), "Label", {0, 6}, size - Vec2(40, 30), word,
          {.size = static_cast<int>(size.y * 0.42f)}, nullptr);
    return UiBuild::AddButton(image.Owner());
}

Button& BackButton(Object& canvas, Vec2 size) {
    Image& image = Picture(canvas, "BtnExit", {-size.x * 0.5f + 30, size.y * 0.5f - 30}, {120, 120},
                           LoadSprite("BackIcon"), true);
    return UiBuild::AddButton(image.Owner());
}

/// A card with a picture and a name, and the selection frame over it.
Object& Card(Object& parent, const std::string& name, Vec2 position, Vec2 size,
             std::shared_ptr<const Sprite> picture, Vec2 pictureSize, const std::string& caption) {
    Image& card = Picture(parent, name, position, size, LoadSprite("Card"));
    UiBuild::AddButton(card.Owner());
    Picture(card.Owner(), "Picture", {0, size.y * 0.5f - pictureSize.y * 0.5f - 24}, pictureSize,
            std::move(picture), true)
        .raycastTarget = false;
    Label(card.Owner(), "Name", {0, -size.y * 0.5f + 52}, {size.x - 40, 60}, caption,
          {.size = 44, .color = CardInk}, nullptr);
    return card.Owner();
}

/// The frame that marks the chosen card; drawn last, so that it lies over the card's badges.
void SelectFrame(Object& card, Vec2 size) {
    Picture(card, "Select", {0, 0}, size + Vec2(44), LoadSprite("SelectFrame")).raycastTarget =
        false;
}

/// The character choice, the two playable characters, and the pop-up of the road.
void BuildCharacterChoice() {
    CharacterSelect& choice = Object::Create("CharacterSelect").Add<CharacterSelect>();
    choice.buttonLabels.clear();
    for (const Character& character : Characters) {
        choice.characters.emplace_back(FindInScene(character.name));
        choice.buttonLabels.emplace_back(character.name);
    }

    const Vec2 panelSize{1140, 840};
    Object& panel = PopupPanel("SelectPlayerCanvas", "Choose your hero", panelSize);
    const Vec2 cardSize{400, 520};
    const char* buttons[] = {"BtnPlayer", "BtnPlayer2"};
    for (std::size_t i = 0; i < std::size(Characters); ++i) {
        const float x = i == 0 ? -240.0f : 240.0f;
        Object& card = Card(panel, buttons[i], {x, 30}, cardSize,
                            LoadSprite(Characters[i].portrait), {380, 400}, Characters[i].name);
        SelectFrame(card, cardSize);
    }
    Object& canvas = *panel.Parent();
    WordButton(canvas, "ButtonPlay", "PLAY", {0, -330});
    SelectPlayerUI& popup = Object::Create("SelectPlayerUI").Add<SelectPlayerUI>();
    BackButton(canvas, panelSize).onClick.AddPersistent(popup, [&popup] { popup.Back(); });
}

/// The map pop-up: one card a room of the level table, those after the first marked with the
/// ad that pays for them.
void BuildMapChoice() {
    const Vec2 panelSize{1320, 840};
    Object& panel = PopupPanel("MapCanvas", "Choose a map", panelSize);
    MapSelectPopup& popup = Object::Create("MapSelectPopup").Add<MapSelectPopup>();
    const LevelManager* table = FindComponent<LevelManager>();
    const Vec2 cardSize{370, 460};
    for (std::size_t i = 0; i < popup.mapNames.size(); ++i) {
        const bool known = table && i < table->levels.size();
        const std::string room = known ? table->levels[i].roomName : "Room";
        const std::string label = known ? table->levels[i].displayName : popup.mapNames[i];
        std::shared_ptr<const Sprite> thumbnail = LoadSprite("Map_" + room);
        if (!thumbnail) thumbnail = LoadSprite("MapSprite");
        const float x = (static_cast<float>(i) - 1) * 410;
        Object& card =
            Card(panel, popup.mapNames[i], {x, 30}, cardSize, thumbnail, {330, 330}, label);
        if (i > 0) {
            // Top left: the selection frame's tick takes the top right corner.
            Picture(card, "AdBadge", {-cardSize.x * 0.5f + 70, cardSize.y * 0.5f - 30}, {150, 80},
                    LoadSprite("AdBadge"), true)
                .raycastTarget = false;
        }
        SelectFrame(card, cardSize);
        const int index = static_cast<int>(i);
        card.Get<Button>()->onClick.AddPersistent(popup,
                                                  [&popup, index] { popup.SelectMap(index); });
    }
    Object& canvas = *panel.Parent();
    WordButton(canvas, "ButtonPlay", "PLAY", {0, -330}).onClick.AddPersistent(popup, [&popup] {
        popup.Confirm();
    });
    BackButton(canvas, panelSize);
}

/// The lobby, built by its component from these pictures.
void BuildLobby() {
    MatchmakingUI& lobby = Object::Create("MatchmakingUI").Add<MatchmakingUI>();
    lobby.panelSprite = LoadSprite("Panel");
    lobby.titleSprite = LoadSprite("TitleLobby");
    lobby.columnBoxSprite = LoadSprite("Inset");
    lobby.fugitiveLabel = LoadSprite("FugitiveLabel");
    lobby.hunterLabel = LoadSprite("HunterLabel");
    lobby.fugitiveIcon = LoadSprite("FugitiveIcon");
    lobby.hunterIcon = LoadSprite("HunterIcon");
    lobby.nameGreen = LoadSprite("NameGreen");
    lobby.nameGray = LoadSprite("NameGray");
    lobby.barTrack = LoadSprite("BarTrack");
    lobby.barFill = LoadSprite("BarFill");
    lobby.mapSprite = LoadSprite("MapSprite");
    lobby.mapBorder = LoadSprite("MapBorder");
    lobby.dividerH = LoadSprite("DividerH");
    lobby.dividerV = LoadSprite("DividerV");
    lobby.coinPanel = LoadSprite("CoinPanel");
    lobby.coinIcon = LoadSprite("CoinIcon");
    lobby.plusIcon = LoadSprite("PlusIcon");
    lobby.settingsIcon = LoadSprite("SettingsIcon");
    lobby.adIcon = LoadSprite("AdIcon");
}

/// The result pop-ups, built by their component from these pictures.
void BuildResults() {
    HideModeResultUI& results = Object::Create("HideModeResultUI").Add<HideModeResultUI>();
    results.panelCaught = LoadSprite("Panel");
    results.titleCaught = LoadSprite("TitleCaught");
    results.titleTimeUp = LoadSprite("TitleTimeUp");
    results.btnReviveBg = LoadSprite("ButtonGreen");
    results.btnGiveUpBg = LoadSprite("ButtonRed");
    results.adsIcon = LoadSprite("AdsIcon");
    results.bannerVictory = LoadSprite("BannerVictory");
    results.bannerDefeat = LoadSprite("BannerDefeat");
    results.iconRankPodium = LoadSprite("IconRankPodium");
    results.iconPaintMedal = LoadSprite("IconPaintMedal");
    results.iconGold = LoadSprite("IconGold");
    results.statRow = LoadSprite("StatRow");
    results.btnHomeBg = LoadSprite("ButtonBlue");
    results.btnGoldBg = LoadSprite("ButtonGold");
    results.btnNextBg = LoadSprite("ButtonGreen");
    results.iconHome = LoadSprite("IconHome");
    results.iconNext = LoadSprite("IconNext");
    results.iconAds = LoadSprite("AdsIcon");
}

/// The layer that only the victory camera draws.
constexpr int VictoryFxLayer = 8;
/// Far above every room and beyond the main camera's reach, in world units.
constexpr Vec3 VictoryFxSpot{0, 2000, 0};

void OnLayer(Object& object, int layer) {
    object.ForEach(Include::Inactive, [layer](Object& each) { each.layer = layer; });
}

/// The confetti of a victory: the particles far from the world, a camera that draws only them
/// into a picture, and that picture just under the result pop-up, so that it never hides a word
/// or a button, letting touches through.
void BuildVictoryEffect() {
    Object& stage = Object::Create("VictoryFxStage");
    stage.SetPosition(VictoryFxSpot);
    Object& effect = Object::Create("Effect", &stage);
    if (const auto confetti = LoadResource<EffectTemplate>("Templates/VictoryConfetti")) {
        // Two fountains in the lower corners, aimed up and inward, leave the buttons clear.
        const std::pair<const char*, float> sides[] = {{"ConfettiLeft", -1}, {"ConfettiRight", 1}};
        for (const auto& [name, side] : sides) {
            Object& fountain = confetti->Instantiate(&effect);
            fountain.name = name;
            fountain.SetLocalPose({24 * side, -20, 0}, FromEuler({-78, -90 * side, 0}));
        }
    }
    OnLayer(effect, VictoryFxLayer);
    effect.SetActive(false);
    Object& cameraObject = Object::Create("VictoryFxCam", &stage);
    cameraObject.SetLocalPosition({0, 0, -30});
    Camera& camera = cameraObject.Add<Camera>();
    camera.cullingMask = 1u << VictoryFxLayer;
    camera.clear = Camera::Clear::Color;
    camera.backgroundColor = {0, 0, 0, 0};
    camera.renderShadows = false;
    camera.fieldOfView = 60;
    camera.SetEnabled(false);

    Object& frame = Object::Create("VictoryFxCanvas");
    UiBuild::MakeOverlayCanvas(frame, 39, Landscape, 0.5f);
    Object& image = ScreenBuild::Stretched(frame, "VictoryFxImage");
    image.Add<RawImage>().raycastTarget = false;
    // A victory is a good moment to ask for a rating, once a load of the scene.
    frame.Add<CheckRateGame>();
    frame.SetActive(false);
}

/// The rate prompt and the feedback pop-up sit over the results; thanks and feedback over it.
constexpr int RateOrder = 50;
constexpr int RateReplyOrder = 51;
constexpr Color Ink{0.96f, 0.95f, 1, 1};

/// A row of five stars "s1".."s5", each with its lit overlay "on1".."on5".
void StarRow(Object& parent, Vec2 centre, float size, float step) {
    for (int i = 0; i < 5; ++i) {
        const Vec2 at{centre.x + step * static_cast<float>(i - 2), centre.y};
        Image& star =
            Picture(parent, fmt::format("s{}", i + 1), at, Vec2(size), LoadSprite("StarOff"), true);
        UiBuild::AddImage(ScreenBuild::Stretched(star.Owner(), fmt::format("on{}", i + 1)),
                          LoadSprite("StarOn"))
            .preserveAspect = true;
    }
}

/// A paragraph that wraps inside its width.
void Paragraph(Object& parent, const std::string& name, Vec2 position, Vec2 size,
               const std::string& text, int fontSize) {
    Label(parent, name, position, size, text,
          {.size = fontSize, .weight = FontStyle::Normal, .color = Ink}, nullptr)
        .horizontalOverflow = Text::HorizontalOverflow::Wrap;
}

/// A reply to a rating, closed by its OK button.
Object& ReplyPopup(const std::string& name, const std::string& title, Vec2 size) {
    Object& canvas = DimmedCanvas(name, RateReplyOrder);
    Object& panel = TitledPanel(canvas, title, size);
    WordButton(panel, "BtnOk", "OK", {0, -size.y * 0.5f + 90}, {280, 110})
        .onClick.AddPersistent(canvas, [&canvas] { canvas.SetActive(false); });
    canvas.SetActive(false);
    return panel;
}

/// The rate prompt with its stars, and the two pop-ups that answer a rating.
void BuildRating() {
    Object& canvas = DimmedCanvas("RateCanvas", RateOrder);
    const Vec2 size{1000, 700};
    Object& panel = TitledPanel(canvas, "Rate us!", size);
    Picture(panel, "Icon", {0, 175}, {170, 170}, LoadSprite("Icon"), true);
    Paragraph(panel, "Question", {0, 40}, {860, 60}, "Enjoying Veilskin? Tap a star to rate it!",
              38);
    StarRow(panel, {0, -80}, 130, 150);
    WordButton(panel, "ButtonLate", "Later", {-190, -250}, {320, 110}, "ButtonGray");
    WordButton(panel, "ButtonRateNow", "Rate now", {190, -250}, {320, 110});
    // On the pop-up itself, so that every showing starts with no star lit.
    canvas.Add<RateUI>();
    canvas.SetActive(false);
    GameController::Instance().popupRate = &canvas;

    Object& thanks = ReplyPopup("ThanksCanvas", "Thank you!", {900, 620});
    Picture(thanks, "Heart", {0, 130}, {170, 170}, LoadSprite("Heart"), true);
    Paragraph(thanks, "Message", {0, -10}, {760, 60}, "Your stars mean a lot to us!", 38);
    Image& spinner = Picture(thanks, "Spinner", {0, -105}, {80, 80}, LoadSprite("Spinner"), true);
    spinner.raycastTarget = false;
    thanks.Add<RotateImage1>().image = &spinner;

    Object& help = ReplyPopup("HelpCanvas", "Thanks!", {900, 620});
    Paragraph(help, "Message", {0, 130}, {760, 120},
              "Thanks for your rating. We will keep making the game better for you!", 36);
    StarRow(help, {0, -20}, 100, 115);
}

}  // namespace

void BuildScreens() {
    BuildCharacterChoice();
    BuildMapChoice();
    BuildLobby();
    BuildResults();
    BuildVictoryEffect();
    BuildRating();
}

}  // namespace veil::scenes::sample
