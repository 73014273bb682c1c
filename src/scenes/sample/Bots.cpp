#include "scenes/sample/Builders.h"
#include "game/bots/BotHideController.h"
#include "game/bots/BotManager.h"
#include "game/bots/BotNameTag.h"
#include "game/bots/HomeShowcaseBots.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/Resources.h"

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
        bot.Add<BotNameTag>();
    });
}

void BuildRoster(const std::shared_ptr<const Template>& bot) {
    Object::Create("Characters");
    Object& points = Object::Create("BotSpawnPoints");
    Object& rosterObject = Object::Create("BotManager");
    BotManager& roster = rosterObject.Add<BotManager>();
    roster.botPrefab = bot;
    int n = 0;
    for (const Vec2& at : SpawnPoints) {
        Object& point = Object::Create("BotSpawnPoint_" + std::to_string(++n), &points);
        point.SetPosition({at.x, SpawnHeight, at.y});
        roster.spawnPoints.emplace_back(&point);
    }
}

}  // namespace

void BuildBots() {
    const std::shared_ptr<const Template> bot = BotTemplate();
    BuildRoster(bot);
    Object& controllers = Object::Create("BotControllers");
    controllers.Add<BotHideController>();
    HomeShowcaseBots& buddies = Object::Create("HomeShowcaseBots").Add<HomeShowcaseBots>();
    buddies.showOnHome = true;
}

}  // namespace veil::scenes::sample
