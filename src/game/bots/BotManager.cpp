/*
 * Creates the bots of a scene from one template on the first call and hands their names to the
 * hide and seek controllers, which find the objects by those names. The lobby, if there is one,
 * decides how many are made. Spawning also fills a table of name tags keyed by object id, through
 * which later calls show or hide them.
 */
#include "game/bots/BotManager.h"

#include "game/bots/BotHideController.h"
#include "game/bots/BotNameTag.h"
#include "game/bots/BotSeekController.h"
#include "game/screens/MatchmakingUI.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"

namespace veil {

namespace {

/// The roster never grows past this, whatever the lobby says.
constexpr int MaxBots = 16;
/// World units: how far a bot past the last spawn point stands from the point it shares.
constexpr float SharedPointGap = 6;
/// World units: how far bots stand from the roster when there are no spawn points.
constexpr float NoPointGap = 10;

}  // namespace

void BotManager::EnsureSpawned() {
    if (spawned) return;
    spawned = true;
    if (auto* lobby = FindComponent<MatchmakingUI>()) {
        // Both sides' places are added up less one, so 1 hunter and 7 fugitives give 7 bots; the
        // clamp keeps at least one.
        botCount = Clamp(lobby->hunterSlots + lobby->FugitiveCount() - 1, 1, MaxBots);
    }
    Spawn();
    const std::vector<std::string> names = BotNames();
    if (auto* hide = FindComponent<BotHideController>()) hide->botNames = names;
    if (auto* seek = FindComponent<BotSeekController>()) seek->botNames = names;
    Log::Info("[BotManager] Spawned {} bot(s) on match start.", bots.size());
}

std::vector<std::string> BotManager::BotNames() const {
    std::vector<std::string> names;
    for (const Ref<Object>& bot : bots) {
        // A bot destroyed since spawning is left out, so positions in this list can shift.
        if (bot) names.push_back(bot->name);
    }
    return names;
}

Vec3 BotManager::SpawnPosition(int i) const {
    const std::size_t n = spawnPoints.size();
    // The index serves directly as an angle in radians, which spreads the bots without knowing
    // their number. With 4 points, bot 5 shares point 1 and stands 6 units from it at 5 radians.
    const auto angle = static_cast<float>(i);
    const Vec3 around(std::cos(angle), 0, std::sin(angle));
    if (n > 0) {
        if (Object* point = spawnPoints[static_cast<std::size_t>(i) % n]) {
            const bool shared = static_cast<std::size_t>(i) >= n;
            return point->Position() + (shared ? around * SharedPointGap : Vec3{});
        }
    }
    // Also reached when the chosen spawn point is empty.
    return Owner().Position() + around * NoPointGap;
}

Quat BotManager::SpawnRotation(int i) const {
    const std::size_t n = spawnPoints.size();
    if (n == 0) return {};
    Object* point = spawnPoints[static_cast<std::size_t>(i) % n];
    return point ? point->Rotation() : Quat{};
}

void BotManager::Spawn() {
    if (!botPrefab) {
        Log::Warning("[BotManager] No botPrefab assigned — no bots spawned.");
        return;
    }
    Object* parent = FindActive(charactersParentName);
    // Names are drawn from a copy and removed from it, so none is drawn twice and the configured
    // pool stays whole for reading. Once the copy is empty the numbered name remains: with the 14
    // default nicknames, the fifteenth tagged bot is Player15.
    std::vector<std::string> pool = nicknamePool;
    for (int i = 0; i < botCount; ++i) {
        Object& bot = botPrefab->Instantiate(SpawnPosition(i), SpawnRotation(i), parent);
        bot.name = "Bot" + std::to_string(i + 1);
        bot.SetActive(true);
        bots.emplace_back(&bot);
        auto* tag = bot.GetInChildren<BotNameTag>(Include::Inactive);
        // A bot without a tag still joins the roster; SetTagVisible then finds no entry for it and
        // does nothing.
        if (!tag) continue;
        std::string nickname = "Player" + std::to_string(i + 1);
        if (!pool.empty()) {
            const std::size_t pick = static_cast<std::size_t>(Rng().Index(pool.size()));
            nickname = pool[pick];
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        tag->SetName(nickname);
        tags[bot.GetId()] = tag;
    }
}

void BotManager::SetTagVisible(Object* bot, bool v) {
    if (!bot) return;
    const auto found = tags.find(bot->GetId());
    if (found != tags.end() && found->second) found->second->SetVisible(v);
}

void BotManager::SetAllTagsVisible(bool v) {
    for (auto& [id, tag] : tags) {
        if (tag) tag->SetVisible(v);
    }
}

}  // namespace veil
