/*
 * Runs a round-based colour-matching game as one component. OnStart prepares the font and sprites,
 * builds the interface in code and begins the first round; OnUpdate then counts the clock down,
 * while the swatches and the big button come in through PickColor and HideOrRetry. A press and a
 * spent clock both lead to Judge, a coroutine that scores the round and then starts the next one
 * or ends the game. The `state` field keeps these paths apart: the clock and the swatches act only
 * in Playing, and GameOver accepts only a retry. Refresh derives the bar and the counters from the
 * fields.
 */
#include "game/paint/CamouflageGame.h"

#include <fmt/format.h>

#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/common/UiBuild.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayoutGroup.h"

namespace veil {

namespace {

constexpr Color FromBytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

constexpr Color Good{0.42f, 0.69f, 0.3f, 1};
constexpr Color Bad{0.85f, 0.3f, 0.27f, 1};
/// Seconds a lost round's message stays before the next round.
constexpr float LossPause = 1.1f;
/// Seconds the creature takes to fade into the background, and then rests.
constexpr float BlendSeconds = 0.45f;
constexpr float BlendRest = 0.3f;
/// The faded creature's alpha.
constexpr float BlendedAlpha = 0.12f;
/// A new creature matches the background by at most this much.
constexpr float MaxStartMatch = 0.5f;

}  // namespace

const std::array<Color, 10> CamouflageGame::Palette{
    FromBytes(214, 69, 65),   FromBytes(232, 131, 42), FromBytes(240, 196, 53),
    FromBytes(106, 176, 76),  FromBytes(52, 152, 219), FromBytes(155, 89, 182),
    FromBytes(232, 126, 170), FromBytes(120, 80, 54),  FromBytes(47, 54, 64),
    FromBytes(223, 230, 233)};

float CamouflageGame::Match(const Color& a, const Color& b) {
    // With channels in 0..1 the two farthest colours lie √3 apart, so the division brings the
    // distance into 0..1. At the default threshold of 0.85 a win therefore needs a distance of at
    // most 0.15 × 1.732, about 0.26.
    return Clamp01(1.0f - ColorDist(a, b) / std::sqrt(3.0f));
}

// The order matters: BuildUI hands the font and sprites to the elements it makes, and NewRound
// writes into those elements at once.
void CamouflageGame::OnStart() {
    font = UIFont::Default();
    circleSprite = UiBuild::MakeDiscSprite(128);
    whiteSprite = UiBuild::MakeSolidSprite(4);
    SceneUI::EnsureEventSystem();
    BuildUI();
    lives = startLives;
    score = streak = 0;
    NewRound();
}

Text& CamouflageGame::AddLabel(Object& root, const char* name, int size, TextAnchor alignment,
                               Vec2 anchor, Vec2 position, Vec2 size2) {
    Object& object = Object::Create(name, &root);
    UiBuild::Place(object, anchor, position, size2);
    Text& text = UiBuild::AddText(object, "", size, alignment);
    text.font = font;
    // Text longer than its box runs past it instead of being wrapped or cut, so the box serves for
    // position and alignment only.
    text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    text.verticalOverflow = Text::VerticalOverflow::Overflow;
    return text;
}

void CamouflageGame::BuildUI() {
    Object& root = Object::Create("CamoCanvas");
    // Laid out for a tall screen: matching the height keeps the whole layout in view on a wide one,
    // where an even match would put the creature over the messages.
    UiBuild::MakeOverlayCanvas(root, 0, {1080, 1920}, 1);
    canvas = &root;

    Object& back = Object::Create("Background", &root);
    UiBuild::Stretch(back);
    background = &UiBuild::AddImage(back, nullptr, {0.3f, 0.5f, 0.4f, 1});

    scoreText = &AddLabel(root, "Score", 46, TextAnchor::UpperLeft, {0, 1}, {40, -40}, {560, 60});
    // This and the other starting texts stand only until the first NewRound, whose Refresh writes
    // them from the fields.
    scoreText->text = "Score  0";
    livesText = &AddLabel(root, "Lives", 38, TextAnchor::UpperLeft, {0, 1}, {40, -104}, {760, 50});
    livesText->text = "Lives 3    Streak 0";
    livesText->color = Colors::White.WithAlpha(0.9f);
    timerText = &AddLabel(root, "Timer", 72, TextAnchor::UpperRight, {1, 1}, {-40, -34}, {300, 90});
    timerText->text = "8";
    messageText =
        &AddLabel(root, "Message", 44, TextAnchor::MiddleCenter, {0.5f, 1}, {0, -250}, {1000, 200});
    BuildCreature(root);
    BuildMatchBar(root);
    BuildPalette(root);
    BuildHideButton(root);
}

// Only the body's image is kept in a field. Later recolouring and fading go to that image, while
// the eyes and pupils keep the colours given here.
void CamouflageGame::BuildCreature(Object& root) {
    Object& body = Object::Create("Veilskin", &root);
    UiBuild::Place(body, {0.5f, 0.5f}, {0, 140}, {380, 380});
    veilskinBody = &UiBuild::AddImage(body, circleSprite);
    for (const float x : {-78.0f, 78.0f}) {
        Object& eye = Object::Create("Eye", &body);
        UiBuild::Place(eye, {0.5f, 0.5f}, {x, 70}, {86, 86});
        UiBuild::AddImage(eye, circleSprite);
        Object& pupil = Object::Create("Pupil", &eye);
        UiBuild::Place(pupil, {0.5f, 0.5f}, {0, -6}, {38, 38});
        UiBuild::AddImage(pupil, circleSprite, {0.12f, 0.12f, 0.14f, 1});
    }
}

void CamouflageGame::BuildMatchBar(Object& root) {
    Object& bar = Object::Create("MatchBarBg", &root);
    UiBuild::Place(bar, {0.5f, 0}, {0, 560}, {840, 48});
    UiBuild::AddImage(bar, whiteSprite, {0, 0, 0, 0.35f});
    Object& fill = Object::Create("MatchBarFill", &bar);
    UiBuild::Stretch(fill, 5);
    Image& image = UiBuild::AddImage(fill, whiteSprite, Good);
    // A filled image shows just a share of itself, so Refresh can move the bar through the fill
    // amount without touching its rectangle.
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.SetFillAmount(0);
    matchBarFill = &image;
    matchText =
        &AddLabel(root, "MatchText", 36, TextAnchor::MiddleCenter, {0.5f, 0}, {0, 620}, {840, 50});
    matchText->text = "Match  0%";
}

void CamouflageGame::BuildPalette(Object& root) {
    Object& palette = Object::Create("Palette", &root);
    // Holds the grid below: five columns take 5 × 160 + 4 × 22 = 888 of the 932 units, and two
    // rows take 2 × 104 + 20 = 228 of the 248. A longer palette needs a larger box.
    UiBuild::Place(palette, {0.5f, 0}, {0, 250}, {932, 248});
    GridLayoutGroup& grid = palette.Add<GridLayoutGroup>();
    grid.cellSize = {160, 104};
    grid.spacing = {22, 20};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 5;
    grid.childAlignment = TextAnchor::MiddleCenter;
    for (std::size_t i = 0; i < Palette.size(); ++i) {
        Object& swatch = Object::Create(fmt::format("Swatch{}", i), &palette);
        swatch.Add<RectTransform>();
        UiBuild::AddImage(swatch, circleSprite, Palette[i]);
        Button& button = UiBuild::AddButton(swatch);
        const Color color = Palette[i];
        // The colour is captured by value, because the loop's own variable is gone by the time a
        // click arrives.
        button.onClick.AddListener(*this, [this, color] { PickColor(color); });
        paletteButtons.emplace_back(button);
    }
}

void CamouflageGame::BuildHideButton(Object& root) {
    Object& object = Object::Create("HideButton", &root);
    UiBuild::Place(object, {0.5f, 0}, {0, 70}, {900, 150});
    UiBuild::AddImage(object, whiteSprite, {0.14f, 0.15f, 0.19f, 1});
    Button& button = UiBuild::AddButton(object);
    // One button serves for hiding and for retrying: HideOrRetry chooses by `state`, and only the
    // label's text changes.
    button.onClick.AddListener(*this, [this] { HideOrRetry(); });
    hideButton = &button;
    Object& label = Object::Create("HideLabel", &object);
    UiBuild::Stretch(label);
    hideLabel = &UiBuild::AddText(label, "HIDE", 64);
    hideLabel->font = font;
}

// Hue, then saturation, then value: the order of the draws keeps a seed's rounds the same.
Color CamouflageGame::RandomColor() {
    Hsv hsv;
    hsv.h = Rng().Range(0.0f, 1.0f);
    hsv.s = Rng().Range(0.45f, 0.85f);
    hsv.v = Rng().Range(0.55f, 0.92f);
    return Color::FromHsv(hsv);
}

// Sets up everything that belongs to a single round. Lives, score and streak are left alone, so
// whoever starts a new game must reset them before calling this.
void CamouflageGame::NewRound() {
    targetColor = RandomColor();
    background->color = targetColor;
    do {
        veilskinColor = RandomColor();
    } while (Match(veilskinColor, targetColor) > MaxStartMatch);
    veilskinBody->color = veilskinColor;
    state = State::Playing;
    timeLeft = roundTime;
    hideLabel->text = "HIDE";
    ShowMessage("Match the background, then HIDE!", Colors::White);
    SetInteractable(true, true);
    Refresh();
}

// Judge locks both kinds of button, NewRound unlocks both, and GameOver unlocks the big button
// alone.
void CamouflageGame::SetInteractable(bool swatches, bool button) {
    for (const Ref<Button>& swatch : paletteButtons) {
        if (swatch) swatch->interactable = swatches;
    }
    if (hideButton) hideButton->interactable = button;
}

void CamouflageGame::ShowMessage(const std::string& text, const Color& color) {
    messageText->text = text;
    messageText->color = color;
}

void CamouflageGame::OnUpdate(float dt) {
    if (state != State::Playing) return;
    timeLeft -= dt;
    if (timeLeft <= 0) {
        // Judge pays for the seconds left, so an overrun must not stay negative: after a long
        // frame, -1.2 would round up to -1 and cost 5 points.
        timeLeft = 0;
        Start(Judge(true));
    }
    Refresh();
}

void CamouflageGame::PickColor(const Color& c) {
    // Outside Playing the colour is fixed; changing it while a round resolves would disturb the
    // fade and the match on display.
    if (state != State::Playing) return;
    veilskinColor = c;
    veilskinBody->color = c;
    Refresh();
}

void CamouflageGame::HideOrRetry() {
    if (state == State::Playing) {
        Start(Judge(false));
    } else if (state == State::GameOver) {
        lives = startLives;
        score = streak = 0;
        NewRound();
    }
}

// A spent clock is not a loss in itself: a match at or above the threshold still wins, and
// `timedOut` only chooses the wording of a loss.
Routine CamouflageGame::Judge(bool timedOut) {
    // Leaving Playing before the first wait stops the clock and turns further presses away, so a
    // round is judged once.
    state = State::Resolving;
    SetInteractable(false, false);
    const float m = Match(targetColor, veilskinColor);
    if (m >= winThreshold) {
        // The streak counts the wins before this one, so it is raised only afterwards. A match of
        // 0.9 with 3.2 seconds left and a streak of 2 gives 90 + 5 × 4 + 10 × 2 = 130 points.
        const int points = RoundToInt(100 * m) + 5 * CeilToInt(timeLeft) + 10 * streak;
        streak += 1;
        score += points;
        ShowMessage(fmt::format("Camouflaged!  +{}", points), Good);
        Refresh();
        co_await BlendOut();
        NewRound();
        co_return;
    }
    streak = 0;
    lives -= 1;
    ShowMessage(timedOut ? "Too slow - Spotted!"
                         : fmt::format("Spotted! Only {}% match", RoundToInt(100 * m)),
                Bad);
    Refresh();
    co_await WaitSeconds(LossPause);
    // Checked after the pause, so that the last lost round also shows its own message before the
    // final score replaces it.
    if (lives <= 0) {
        GameOver();
    } else {
        NewRound();
    }
}

Routine CamouflageGame::BlendOut() {
    const Color start = veilskinBody->color;
    const Color end = targetColor.WithAlpha(BlendedAlpha);
    float t = 0;
    while (t < BlendSeconds) {
        t += Time().dt;
        // Colour and alpha move together in a straight line from the picked colour to the
        // background's. Halfway, at 0.225 seconds, the alpha is (1 + 0.12) / 2 = 0.56. The clamp
        // stops the last frame from overshooting.
        veilskinBody->color = start + (end - start) * Clamp01(t / BlendSeconds);
        co_await NextFrame();
    }
    co_await WaitSeconds(BlendRest);
    veilskinBody->color = veilskinBody->color.WithAlpha(1);
}

void CamouflageGame::GameOver() {
    state = State::GameOver;
    hideLabel->text = "RETRY";
    // The swatches stay locked; they come back with the NewRound that a retry starts.
    if (hideButton) hideButton->interactable = true;
    ShowMessage(fmt::format("GAME OVER\nFinal score {}", score), Colors::White);
}

void CamouflageGame::Refresh() {
    const float m = Match(targetColor, veilskinColor);
    matchText->text = fmt::format("Match  {}%", RoundToInt(100 * m));
    matchBarFill->SetFillAmount(m);
    // Blends from red at no match to green at a full one: at 0.5 the red channel is (0.85 + 0.42)
    // / 2 = 0.635.
    matchBarFill->color = (Bad + (Good - Bad) * m).WithAlpha(1);
    scoreText->text = fmt::format("Score  {}", score);
    livesText->text = fmt::format("Lives {}    Streak {}", std::max(lives, 0), streak);
    // While a round resolves or the game is over, the timer keeps its last reading.
    if (state == State::Playing) timerText->text = fmt::format("{}", CeilToInt(timeLeft));
}

}  // namespace veil
