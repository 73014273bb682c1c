#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace veil {

class BotNameTag;

/// The bot roster: every bot of the game scene, spawned once from one template, named "Bot1"
/// onwards in spawn order, given a nickname tag, and only shown or hidden between matches. It has
/// no start-up step of its own and acts only when called.
class BotManager : public Component {
public:
    std::shared_ptr<const Template> botPrefab;
    int botCount = 4;  ///< Replaced by the lobby's count when there is a lobby.
    /// Bots cycle through these; those past the end stand a little aside.
    std::vector<Ref<Object>> spawnPoints;
    std::string charactersParentName = "Characters";
    std::vector<std::string> nicknamePool{"ProSniper",  "xX_Reaper_Xx", "NoobSlayer", "QuickScope",
                                          "BushCamper", "GhostFox",     "ToxicAce",   "EzClap",
                                          "MLG_Mike",   "SilentBob",    "RageQuit",   "HeadHunter",
                                          "Phantom",    "Blaze"};

    /// Spawns the roster the first time; later calls do nothing, a failed spawn included.
    void EnsureSpawned();
    /// A new list of the spawned bots' object names in spawn order.
    std::vector<std::string> BotNames() const;
    const std::vector<Ref<Object>>& Bots() const { return bots; }
    bool Spawned() const { return spawned; }
    void SetTagVisible(Object* bot, bool v);
    void SetAllTagsVisible(bool v);

    /// Where bot i stands when spawned.
    Vec3 SpawnPosition(int i) const;
    Quat SpawnRotation(int i) const;

private:
    void Spawn();

    std::vector<Ref<Object>> bots;
    std::map<Id, Ref<BotNameTag>> tags;  ///< By the bot root's id.
    bool spawned = false;
};

}  // namespace veil
