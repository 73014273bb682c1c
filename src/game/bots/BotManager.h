#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace veil {

/// The bot roster: spawned once a game scene, named, tagged and hidden between matches.
class BotManager : public Component {
public:
    /// Spawns the roster the first time; later calls do nothing.
    void EnsureSpawned();
    /// The spawned bots' object names in spawn order.
    std::vector<std::string> BotNames() const;
    /// The spawned bots in spawn order.
    const std::vector<Ref<Object>>& Bots() const { return _bots; }
    void SetTagVisible(Object* bot, bool v);

private:
    std::vector<Ref<Object>> _bots;
};

}  // namespace veil
