/*
 * Plays a timed lobby: slots get names from a fixed list and appear one after another until the
 * count is full, then a short pause leads to the caller's callback. Begin prepares names, reveal
 * order and timers, and OnUpdate moves the state from Filling to Ready to Idle. The slots come
 * either from an authored canvas or from BuildUI, so their number can differ from totalPlayers.
 * The joined count drives the slots, the bar and the counter alike.
 */
#include "game/screens/MatchmakingUI.h"

#include <fmt/format.h>

#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/common/UiBuild.h"
#include "game/screens/ScreenBuild.h"
#include "engine/scene/Find.h"

namespace veil {

using ScreenBuild::Label;
using ScreenBuild::Picture;
using ScreenBuild::Style;

const std::array<const char*, 18> MatchmakingUI::NAMES{
    "Lieng", "Baconga", "Jack",  "Lie",  "Bumerang", "Max",  "Rex",  "Zoe",  "Kai",
    "Milo",  "Nova",    "Pixel", "Echo", "Otto",     "Suki", "Bolt", "Wolf", "Coco"};

namespace {

constexpr Vec2 ReferenceSize{1920, 1080};
constexpr int SortingOrder = 38;
constexpr float SlotTop = 92;   ///< Canvas units above the column's centre.
constexpr float SlotStep = 62;  ///< Canvas units between slots.
constexpr Color SlotNameColor{0.25f, 0.25f, 0.25f, 1};
constexpr Color HintColor{1, 1, 1, 0.6f};

}  // namespace

void MatchmakingUI::Begin(bool hunter, Action ready) {
    // Comes first, because everything below works on the slots and texts it binds or builds.
    EnsureBuilt();
    onReady = std::move(ready);
    playerIsHunter = hunter;
    SetActive(canvasGO, true);
    if (hintText) {
        hintText->text = hunter ? "Find the fugitives and catch them before the round ends."
                                : "Hide carefully. Don't let the Seeker find you!";
    }
    FillNames();
    std::vector<Slot>& own = hunter ? hunSlots : fugSlots;
    // The player takes the top slot of their own column. The pointer stays valid, since nothing
    // below resizes the columns; it is null when that column has no slots.
    const Slot* player = own.empty() ? nullptr : &own.front();
    // After FillNames, which would otherwise overwrite "You" with a name from the list.
    if (player) SetSlot(*player, "You", true);
    OrderReveal(player);

    for (const std::vector<Slot>* column : {&fugSlots, &hunSlots}) {
        for (const Slot& slot : *column) SetActive(slot.go, false);
    }
    joined = 0;
    // Shows the first entry at once, the player when there is one, so the lobby never opens empty.
    Reveal(1);
    fillTimer = 0;
    doneTimer = 0;
    state = State::Filling;
    UpdateBarAndCounter();
}

void MatchmakingUI::FillNames() {
    // Shuffles a copy, so NAMES keeps its order.
    std::vector<std::string> names(NAMES.begin(), NAMES.end());
    for (int i = static_cast<int>(names.size()) - 1; i >= 1; --i) {
        std::swap(names[static_cast<std::size_t>(i)],
                  names[static_cast<std::size_t>(Rng().Between(0, i))]);
    }
    // Hunters go on where the fugitives stopped, so a name repeats only after all 18 are used: the
    // slot with running index 19 gets names[1].
    const std::size_t n = names.size();
    for (std::size_t i = 0; i < fugSlots.size(); ++i) SetSlot(fugSlots[i], names[i % n], false);
    for (std::size_t j = 0; j < hunSlots.size(); ++j) {
        SetSlot(hunSlots[j], names[(fugSlots.size() + j) % n], false);
    }
}

// The player first, then a fugitive and a hunter in turns, each column from the top.
void MatchmakingUI::OrderReveal(const Slot* player) {
    revealOrder.clear();
    if (player) revealOrder.push_back(*player);
    // The player's column starts at 1, because its slot 0 is already in the list. For a hunter
    // with three fugitive and two hunter slots, the order is H0, F0, H1, F1, F2; once one column
    // runs out, the other continues alone.
    const std::size_t fugStart = player && !playerIsHunter ? 1 : 0;
    const std::size_t hunStart = player && playerIsHunter ? 1 : 0;
    std::size_t f = fugStart, h = hunStart;
    while (f < fugSlots.size() || h < hunSlots.size()) {
        if (f < fugSlots.size()) revealOrder.push_back(fugSlots[f++]);
        if (h < hunSlots.size()) revealOrder.push_back(hunSlots[h++]);
    }
}

void MatchmakingUI::SetSlot(const Slot& slot, const std::string& name, bool highlight) {
    if (slot.label) {
        slot.label->text = name;
        slot.label->color = Colors::White;
    }
    if (slot.bg) slot.bg->sprite = highlight ? nameGreen : nameGray;
}

void MatchmakingUI::Reveal(int target) {
    // Capped at the slots that exist. Only those from joined up to the target are switched on, and
    // joined never goes down.
    target = std::min(target, static_cast<int>(revealOrder.size()));
    for (int i = joined; i < target; ++i) {
        SetActive(revealOrder[static_cast<std::size_t>(i)].go, true);
    }
    joined = std::max(joined, target);
}

void MatchmakingUI::UpdateBarAndCounter() {
    if (barFillImg) {
        // With 3 of 10 joined the bar stands at 0.3 and the counter reads 3/10; a total of 0 gives
        // an empty bar instead of a division by zero.
        barFillImg->SetFillAmount(
            totalPlayers > 0 ? static_cast<float>(joined) / static_cast<float>(totalPlayers) : 0);
    }
    if (counterText) {
        counterText->text =
            fmt::format("<color=#3FC522>{}</color>/{} Player", joined, totalPlayers);
    }
}

void MatchmakingUI::OnUpdate(float dt) {
    switch (state) {
        case State::Filling: {
            fillTimer += dt;
            // The lower bound keeps a fill time of 0 from dividing by zero.
            const float f = Clamp01(fillTimer / std::max(fillSeconds, 0.1f));
            // The small nudge lands each step exactly on its multiple of the fill time.
            const int steps =
                static_cast<int>(std::floor(0.0001f + f * static_cast<float>(totalPlayers - 1)));
            // One player is there from the start, so the time is split into totalPlayers - 1
            // steps. With 10 players, half the time gives floor(4.5) = 4 steps and a target of 5;
            // the full time gives 9 steps and 10.
            const int target = Clamp(steps + 1, 1, std::max(1, totalPlayers));
            if (joined < target) Reveal(target);
            UpdateBarAndCounter();
            // The second test ends the filling when there are fewer slots than totalPlayers;
            // joined could then never reach the total, and the lobby would stay open.
            if (joined >= totalPlayers || joined >= static_cast<int>(revealOrder.size())) {
                doneTimer = 0;
                state = State::Ready;
            }
            break;
        }
        case State::Ready:
            doneTimer += dt;
            if (doneTimer >= readyPause) Close();
            break;
        case State::Idle: break;
    }
}

void MatchmakingUI::Close() {
    // The state is set before the callback runs, so that a callback that calls Begin again keeps
    // its Filling state.
    state = State::Idle;
    SetActive(canvasGO, false);
    RunOnce(onReady);
}

void MatchmakingUI::EnsureBuilt() {
    if (canvasGO) return;
    if (!font) font = UIFont::Default();
    // An authored lobby keeps its own look; anything less is built in full.
    Object* authored = SceneUI::UIRoot().Child("MatchmakingCanvas");
    if (authored && authored->Child("Panel")) {
        BindUI(*authored);
        return;
    }
    BuildUI();
}

void MatchmakingUI::BindUI(Object& canvas) {
    canvasGO = &canvas;
    // EnsureBuilt has checked that "Panel" exists. The parts below it may be missing, and the code
    // that uses them tests for that.
    Object& panel = *canvas.Child("Panel");
    if (Object* fill = panel.Child("BarTrack/BarFill")) barFillImg = fill->Get<Image>();
    if (Object* counter = panel.Child("Counter")) counterText = counter->Get<Text>();
    if (Object* hint = panel.Child("Hint")) hintText = hint->Get<Text>();
    const auto bindColumn = [&](const char* boxName, std::vector<Slot>& column) {
        column.clear();
        Object* box = panel.Child(boxName);
        // Leaves the column empty, which Begin and OrderReveal can handle.
        if (!box) return;
        for (int i = 0;; ++i) {
            Object* slot = box->Child(fmt::format("Slot{}", i));
            // Slots are counted from Slot0 up to the first missing number, so a gap hides the ones
            // after it.
            if (!slot) break;
            Object* name = slot->Child("Name");
            column.push_back({slot, slot->Get<Image>(), name ? name->Get<Text>() : nullptr});
        }
    };
    bindColumn("FugitiveBox", fugSlots);
    bindColumn("HunterBox", hunSlots);
    canvas.SetActive(false);
}

void MatchmakingUI::BuildUI() {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreate("MatchmakingCanvas", nullptr, created);
    UiBuild::MakeOverlayCanvas(canvas, SortingOrder, ReferenceSize, 1);
    canvasGO = &canvas;

    UiBuild::AddImage(ScreenBuild::Stretched(canvas, "Dim"), nullptr, {0, 0, 0, 0.4f});
    Object& panel = Picture(canvas, "Panel", {0, 0}, {1331, 736}, panelSprite).Owner();
    Picture(panel, "Title", {0, 288}, {520, 73}, titleSprite, true);
    counterText = &Label(panel, "Counter", {0, 230}, {540, 44}, "", {.size = 32}, font);
    Object& track = Picture(panel, "BarTrack", {0, 190}, {1150, 22}, barTrack).Owner();
    Image& fill = UiBuild::AddImage(ScreenBuild::Stretched(track, "BarFill"), barFill);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillOrigin = Image::FillOrigin::Left;
    fill.SetFillAmount(0);
    barFillImg = &fill;

    // The columns are 420 wide and placed by their centres: fugitives cover -578 to -158, hunters
    // -138 to 282, just short of the divider at 290.
    BuildColumn(panel, false, -368);
    BuildColumn(panel, true, 72);
    Picture(panel, "DivV", {290, -78}, {4, 400}, dividerV);
    Object& border = Picture(panel, "MapBorder", {470, -62}, {372, 386}, mapBorder, true).Owner();
    Picture(border, "Map", {0, 0}, {344, 358}, mapSprite);
    Label(panel, "MapLabel", {470, -268}, {360, 40}, "Map game", {.size = 30}, font);
    Picture(panel, "DivH", {0, -300}, {1240, 4}, dividerH);
    hintText = &Label(panel, "Hint", {0, -332}, {1240, 44}, "",
                      {.size = 27, .weight = FontStyle::Normal, .color = HintColor}, font);
    BuildTopBar(canvas);
    // Stays hidden until Begin shows it.
    canvas.SetActive(false);
}

void MatchmakingUI::BuildColumn(Object& panel, bool hunter, float x) {
    Object& box =
        Picture(panel, hunter ? "HunterBox" : "FugitiveBox", {x, -78}, {420, 405}, columnBoxSprite)
            .Owner();
    Picture(box, "Icon", {-120, 158}, {52, 48}, hunter ? hunterIcon : fugitiveIcon, true);
    if (hunter) {
        Picture(box, "Label", {0, 158}, {150, 40}, hunterLabel, true);
    } else {
        Picture(box, "Label", {14, 158}, {172, 46}, fugitiveLabel, true);
    }
    std::vector<Slot>& column = hunter ? hunSlots : fugSlots;
    column.clear();
    // Fugitives get what the hunters leave: 10 players with 3 hunter slots make 7 fugitive slots.
    const int count = hunter ? hunterSlots : totalPlayers - hunterSlots;
    for (int i = 0; i < count; ++i) {
        Image& bg = Picture(box, fmt::format("Slot{}", i),
                            {0, SlotTop - SlotStep * static_cast<float>(i)}, {368, 56}, nameGray);
        Object& name = ScreenBuild::Stretched(bg.Owner(), "Name");
        // This colour lasts until SetSlot first fills the slot and turns the name white.
        Text& label = ScreenBuild::StyleLabel(name, "", {.size = 30, .color = SlotNameColor}, font);
        bg.Owner().SetActive(false);
        column.push_back({&bg.Owner(), &bg, &label});
    }
}

void MatchmakingUI::BuildTopBar(Object& canvas) {
    struct Item {
        const char* name;
        std::shared_ptr<const Sprite> sprite;
        Vec2 position, size, pivot;
        bool keepAspect = true;
        bool figure = false;  ///< The coin figure, a label.
    };
    // Positions count from the canvas's top right corner, so negative values lead left and down.
    // The pivot says which corner of the item is placed: {0, 1} its top left, {1, 1} its top
    // right. CoinPanel thus spans -436 to -186, where PlusBtn begins, and CoinText starts at -386,
    // clear of the icon's right edge at -392.
    const Item items[] = {
        {"CoinPanel", coinPanel, {-436, -34}, {250, 60}, {0, 1}, false},
        {"CoinIcon", coinIcon, {-466, -26}, {74, 76}, {0, 1}},
        {"CoinText", nullptr, {-386, -38}, {200, 50}, {0, 1}, false, true},
        {"PlusBtn", plusIcon, {-186, -30}, {56, 58}, {0, 1}},
        {"SettingsBtn", settingsIcon, {-30, -30}, {76, 78}, {1, 1}},
        {"AdBtn", adIcon, {-30, -120}, {76, 78}, {1, 1}},
    };
    for (const Item& item : items) {
        bool created = false;
        Object& object = SceneUI::GetOrCreate(item.name, &canvas, created);
        UiBuild::Place(object, {1, 1}, item.pivot, item.position, item.size);
        if (item.figure) {
            // The amount is written once, when the bar is built.
            ScreenBuild::StyleLabel(object, fmt::format("{}", coinAmount), {.size = 34}, font);
        } else {
            UiBuild::AddImage(object, item.sprite).preserveAspect = item.keepAspect;
        }
    }
}

}  // namespace veil
