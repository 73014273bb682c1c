/*
 * Builds one overlay canvas with a card, a banner and a rectangle, and drives the card through its
 * life. Show stores the card and pauses the world, OnFrameStart counts a rewarded card down, and
 * Close restores the pause state and hands control back to the caller. The state lives in the
 * fields of AdScreen, and Refresh copies it onto the objects after a change. Refresh finds the
 * objects by name, so a path such as "Panel/Countdown" must match the names that the builders
 * give.
 */
#include "services/AdScreen.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace veil {

namespace {

constexpr Color Backdrop{0.04f, 0.05f, 0.09f, 0.85f};
constexpr Color Ink{0.22f, 0.17f, 0.32f, 1};
constexpr Color Quiet{0.45f, 0.41f, 0.52f, 1};
constexpr Color Cream{0.99f, 0.95f, 0.86f, 1};
constexpr Color Strip{0.16f, 0.18f, 0.28f, 0.92f};

// The defaults centre a 100 by 100 element in its parent, so a caller names just the fields that
// differ.
struct Box {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
};

Object& Element(const char* name, Object& parent, const Box& box) {
    Object& object = Object::Create(name, &parent);
    RectTransform& rect = object.Add<RectTransform>();
    rect.SetAnchors(box.anchorMin, box.anchorMax);
    rect.pivot = box.pivot;
    rect.anchoredPosition = box.position;
    rect.sizeDelta = box.size;
    return object;
}

/// A sliced sprite when it is there, else plain colour.
Image& Picture(Object& object, const char* sprite, const Color& fallback, bool catchesTouches) {
    Image& image = object.Add<Image>();
    image.sprite = LoadResource<Sprite>(fmt::format("Sprites/{}", sprite));
    // The fallback colour is set just for a missing sprite, so a sprite that is found is not
    // tinted by it. A sprite with a border is sliced, which keeps its corners in shape at any
    // size.
    if (image.sprite) {
        image.type = image.sprite->border != Vec4() ? Image::Type::Sliced : Image::Type::Simple;
    } else {
        image.color = fallback;
    }
    image.raycastTarget = catchesTouches;
    return image;
}

// Never a raycast target, so a tap on the words reaches the button or panel beneath them.
Text& Label(Object& object, const std::string& text, int size, const Color& color) {
    Text& label = object.Add<Text>();
    label.text = text;
    label.fontSize = size;
    label.fontStyle = FontStyle::Bold;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

// The default box is a placeholder: Stretch replaces it, and the label fills its parent.
Text& LabelOver(Object& parent, const std::string& text, int size, const Color& color) {
    Object& object = Element("Label", parent, {});
    object.Get<RectTransform>()->Stretch();
    return Label(object, text, size, color);
}

// Title, From and Countdown start empty because Refresh fills them in when the card is shown.
void BuildCard(Object& root, AdScreen& screen) {
    Object& card = Element("AdCard", root, {});
    card.Get<RectTransform>()->Stretch();
    card.Add<Image>().color = Backdrop;  // takes every touch below the card

    Object& panel = Element("Panel", card, {.size = {1040, 660}});
    Picture(panel, "Card", Cream, true);

    Picture(Element("AdBadge", panel,
                    {.anchorMin = {0, 1},
                     .anchorMax = {0, 1},
                     .pivot = {0, 1},
                     .position = {40, -40},
                     .size = {120, 64}}),
            "AdBadge", Strip, false);
    // A row spans the panel's width and hangs from its top edge, so its size is relative across
    // and absolute down: {-80, 90} in the 1040 wide panel gives 960 by 90.
    const Box row{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}};
    Label(Element("Title", panel, {row.anchorMin, row.anchorMax, row.pivot, {0, -120}, {-80, 90}}),
          "", 64, Ink);
    Label(Element("From", panel, {row.anchorMin, row.anchorMax, row.pivot, {0, -215}, {-80, 50}}),
          "", 30, Quiet);
    Label(Element("Note", panel, {row.anchorMin, row.anchorMax, row.pivot, {0, -265}, {-80, 50}}),
          "A stand-in ad: nothing leaves this machine.", 30, Quiet);
    Label(Element("Countdown", panel, {.position = {0, -90}, .size = {900, 80}}), "", 48, Ink);

    // Takes the same place as the countdown. Refresh blanks that text once the reward is earned,
    // so the two do not overlap.
    Object& earned = Element("AdRewardEarned", panel, {.position = {0, -90}, .size = {520, 110}});
    Picture(earned, "ButtonGold", {0.98f, 0.78f, 0.2f, 1}, false);
    LabelOver(earned, "Reward earned!", 48, Colors::White);

    Object& visit = Element("AdVisit", panel,
                            {.anchorMin = {0.5f, 0},
                             .anchorMax = {0.5f, 0},
                             .pivot = {0.5f, 0},
                             .position = {0, 50},
                             .size = {460, 120}});
    Picture(visit, "ButtonBlue", {0.25f, 0.55f, 0.95f, 1}, true);
    LabelOver(visit, "Visit the advertiser", 40, Colors::White);
    visit.Add<Button>().onClick.AddListener(screen, [&screen] { screen.Click(); });

    Object& close = Element(
        "AdClose", panel,
        {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-20, -20}, .size = {120, 120}});
    Picture(close, "ButtonRed", {0.9f, 0.3f, 0.3f, 1}, true);
    Object& cross = Element("Icon", close, {.size = {64, 64}});
    // Without its sprite the icon would be a plain white square, so it gives way to a letter.
    if (!Picture(cross, "CloseIcon", Colors::White, false).sprite) {
        cross.Destroy();
        LabelOver(close, "X", 56, Colors::White);
    }
    close.Add<Button>().onClick.AddListener(screen, [&screen] { screen.Close(); });
    card.SetActive(false);
}

void BuildBanner(Object& root) {
    Object& banner = Element("AdBanner", root,
                             {.anchorMin = {0.5f, 0},
                              .anchorMax = {0.5f, 0},
                              .pivot = {0.5f, 0},
                              .position = {0, 6},
                              .size = {640, 84}});
    banner.Add<Image>().color = Strip;
    banner.Get<Image>()->raycastTarget = false;
    Picture(Element("AdBadge", banner,
                    {.anchorMin = {0, 0.5f},
                     .anchorMax = {0, 0.5f},
                     .pivot = {0, 0.5f},
                     .position = {14, 0},
                     .size = {96, 52}}),
            "AdBadge", Cream, false);
    // Leaves room for the badge, which ends at 14 + 96 = 110. The label is 640 - 140 = 500 wide
    // and its centre is moved 60 to the right, so it runs from 130 to 630.
    Object& text =
        Element("Label", banner,
                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {60, 0}, .size = {-140, 0}});
    Label(text, "Banner ad - a stand-in", 32, Cream);
    banner.SetActive(false);
}

void BuildMRec(Object& root) {
    Object& mrec = Element("AdMRec", root,
                           {.anchorMin = {0, 1},
                            .anchorMax = {0, 1},
                            .pivot = {0, 1},
                            .position = {24, -24},
                            .size = {360, 300}});
    Picture(mrec, "Card", Cream, false);
    Picture(Element("AdBadge", mrec,
                    {.anchorMin = {0, 1},
                     .anchorMax = {0, 1},
                     .pivot = {0, 1},
                     .position = {20, -20},
                     .size = {96, 52}}),
            "AdBadge", Strip, false);
    LabelOver(mrec, "Rectangle ad\na stand-in", 36, Ink);
    mrec.SetActive(false);
}

}  // namespace

// Fresh objects start hidden and without card texts, whatever the fields say, so a rebuild in
// mid-card is complete only once Refresh has applied the state.
Object& AdScreen::View() {
    if (_view) return *_view;
    Object& root = Object::Create("AdScreen");
    root.KeepAcrossScenes();
    Canvas& canvas = root.Add<Canvas>();
    canvas.sortingOrder = SortingOrder;
    CanvasScaler& scaler = root.Add<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 0.5f;
    root.Add<GraphicRaycaster>();
    BuildBanner(root);
    BuildMRec(root);
    // Built last, so that as the later sibling it lies over the banner and the rectangle.
    BuildCard(root, *this);
    _view = &root;
    return root;
}

// Safe to repeat, since it derives everything from the fields. The texts of a hidden card are left
// alone until the next Show.
void AdScreen::Refresh() {
    Object& view = View();
    SetActive(view.Child("AdBanner"), _banner);
    SetActive(view.Child("AdMRec"), _mrec);
    Object* card = view.Child("AdCard");
    SetActive(card, _showing);
    if (!_showing) return;
    const auto text = [&](const char* path) { return card->Child(path)->Get<Text>(); };
    text("Panel/Title")->text = _card.rewarded ? "Rewarded ad" : _card.format;
    text("Panel/From")->text = fmt::format("Placeholder from the local {}", _card.network);
    // The count starts at "Reward in 3". If rounding leaves 2.0000002 after one second, the small
    // deduction makes it read 2, where a bare ceil would still say 3.
    text("Panel/Countdown")->text =
        _card.rewarded && !_earned
            // Less a little, so that sixty frames of 1/60 s count as one second.
            ? fmt::format("Reward in {}", static_cast<int>(std::ceil(_secondsLeft - 1e-3f)))
            : "";
    SetActive(card->Child("Panel/AdRewardEarned"), _card.rewarded && _earned);
}

// A second card is refused before any field changes. Otherwise _wasPaused would record the pause
// made by the first card, and the world would stay paused after closing.
bool AdScreen::Show(Card card) {
    if (_showing) return false;
    _card = std::move(card);
    _showing = true;
    _earned = false;
    _secondsLeft = _card.rewarded ? RewardSeconds : 0.0f;
    World& world = World::Current();
    // Kept for Close, so that a game which was already paused before the ad stays paused after it.
    _wasPaused = world.Paused();
    world.SetPaused(true);
    Refresh();
    return true;
}

// Leaves _earned as it is, so RewardEarned still gives the outcome inside onClose and afterwards,
// until the next Show resets it.
void AdScreen::Close() {
    if (!_showing) return;
    // Must come before the handler runs, because Show refuses a new card while this is set.
    _showing = false;
    World::Current().SetPaused(_wasPaused);
    // Taken out first: the handler may show the next card.
    const Action onClose = std::exchange(_card.onClose, {});
    // Emptied before the handler is called; done afterwards, it would wipe the card that the
    // handler had just shown.
    _card = {};
    Refresh();
    if (onClose) onClose();
}

// The card stays up and its countdown goes on, so several taps each reach onClick.
void AdScreen::Click() {
    if (!_showing) return;
    Log::Info("Link opened: the advertiser of a stand-in ad");
    if (_card.onClick) _card.onClick();
}

// Independent of the card: the choice is kept in a field and survives a rebuild of the objects.
void AdScreen::SetVisible(Slot slot, bool visible) {
    (slot == Slot::Banner ? _banner : _mrec) = visible;
    Refresh();
}

// Counts real time because Show has paused the world. Frames of 0.5 s pay on the sixth; a single
// frame of 5 s is clamped to 0 and pays at once.
void AdScreen::OnFrameStart(float realDt) {
    if (!_showing || !_card.rewarded || _earned) return;
    _secondsLeft = std::max(0.0f, _secondsLeft - realDt);
    if (_secondsLeft <= 0) {
        // Set before the handler, which can then see RewardEarned as true, and it stops later
        // frames from paying again.
        _earned = true;
        if (_card.onReward) _card.onReward();
    }
    Refresh();
}

}  // namespace veil
