#include "scenes/sample/Builders.h"
#include "game/bots/BotHideController.h"
#include "game/bots/BotManager.h"
#include "game/bots/BotNameTag.h"
#include "game/bots/BotSeekController.h"
#include "game/bots/HomeShowcaseBots.h"
#include "game/common/SceneUI.h"
#include "game/common/UiBuild.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace veil::scenes::sample {

namespace {

/// Where the bots first stand: the open floor that every room keeps free for them, 7 above the
/// floor, facing +z.
constexpr Vec2 SpawnPoints[] = {{-45, -48}, {-15, -48}, {15, -48}, {45, -48},
                                {-45, -30}, {-15, -30}, {15, -30}, {45, -30}};
constexpr float SpawnHeight = -1;

/// The bot: the figure, a capsule to walk with and a name tag.
std::shared_ptr<const Template> BotTemplate() {
    const std::shared_ptr<Model> model = LoadResource<Model>("Characters/Bot");
    if (!model) return {};
    return std::make_shared<Template>("Bot", [model](Object& bot) {
        model->Instantiate(&bot);
        CharacterController& capsule = bot.Add<CharacterController>();
        capsule.radius = 2.2f;
        capsule.height = 14;
        capsule.stepOffset = 4;
        // A tag of 12.6 by 3.4 units, a little narrower than the figure is tall: the allies
        // often walk beside the camera, where a wider tag filled a third of the picture, and a
        // name across the room still reads at about 17 pixels high on a 720-line screen.
        bot.Add<BotNameTag>().worldScale = 0.045f;
    });
}

void BuildRoster(const std::shared_ptr<const Template>& bot) {
    Object::Create("Characters");
    Object& points = Object::Create("BotSpawnPoints");
    Object& rosterObject = Object::Create("BotManager");
    BotManager& roster = rosterObject.Add<BotManager>();
    roster.botPrefab = bot;
    roster.botCount = 7;  // Every place but the player's own, as the lobby would have it.
    int n = 0;
    for (const Vec2& at : SpawnPoints) {
        Object& point = Object::Create("BotSpawnPoint_" + std::to_string(++n), &points);
        point.SetPosition({at.x, SpawnHeight, at.y});
        roster.spawnPoints.emplace_back(&point);
    }
}

/// Canvas units from the top of a status canvas (1920 high) to the top of its line: just under
/// the match display's ring and icons, which would otherwise cover the countdowns.
constexpr float StatusLineTop = -185;

void PlaceUnderMatchDisplay(Text* line) {
    if (RectTransform* rect = line ? line->Owner().Get<RectTransform>() : nullptr) {
        rect->anchoredPosition.y = StatusLineTop;
    }
}

/// The button that ends the hiding player's countdown early, shown only while it runs.
void BuildStartButton(BotSeekController& seek) {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas("StartButtonCanvas", created);
    UiBuild::MakeOverlayCanvas(canvas, 12, {1920, 1080}, 0.5f);
    Object& button = Object::Create(seek.startButtonName, &canvas);
    UiBuild::Place(button, {0.5f, 0}, {0, 150}, {360, 120});
    UiBuild::AddImage(button, UiBuild::LoadSprite("ButtonGreen"));
    UiBuild::AddButton(button).onClick.AddPersistent(seek, [&seek] { seek.SkipGrace(); });
    Object& label = Object::Create("Label", &button);
    UiBuild::Stretch(label);
    UiBuild::AddText(label, "START", 54).raycastTarget = false;
    button.SetActive(false);
}

}  // namespace

void BuildBots() {
    const std::shared_ptr<const Template> bot = BotTemplate();
    BuildRoster(bot);
    Object& controllers = Object::Create("BotControllers");
    BotHideController& hide = controllers.Add<BotHideController>();
    hide.AuthorUI();
    PlaceUnderMatchDisplay(hide.StatusText());
    BotSeekController& seek = controllers.Add<BotSeekController>();
    seek.AuthorUI();
    PlaceUnderMatchDisplay(seek.StatusText());
    BuildStartButton(seek);
    // The home backdrop has decorative characters of its own, so the buddies stay away.
    Object::Create("HomeShowcaseBots").Add<HomeShowcaseBots>().showOnHome = false;
}

}  // namespace veil::scenes::sample
