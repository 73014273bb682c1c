#include "game/bots/BotManager.h"

namespace veil {

void BotManager::EnsureSpawned() {}

std::vector<std::string> BotManager::BotNames() const {
    std::vector<std::string> names;
    for (const Ref<Object>& bot : _bots) {
        if (bot) names.push_back(bot->name);
    }
    return names;
}

void BotManager::SetTagVisible(Object*, bool) {}

}  // namespace veil
