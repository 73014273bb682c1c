#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace veil {

/// The seeker bots in both roles: patrol, senses, the catch and the shots.
class BotSeekController : public Component {
public:
    enum class State { Idle, Grace, Searching, Over };

    std::string roomRootName = "Room";
    /// The bots hunt the player too: true when the player hides.
    bool chasePlayer = false;
    std::vector<std::string> botNames{"Bot1", "Bot2", "Bot3", "Bot4"};

    void SetBots(const std::vector<std::string>& names);
    /// The hiders to find, in order; missing ones are skipped.
    void SetTargets(const std::vector<Object*>& targets);
    /// Prepares the round and starts the grace time.
    void StartSeeking();
    /// Back to idle with everything restored.
    void StopMode();

    /// In the grace time or searching.
    bool Active() const;
    int BotCount() const;
    int TimerSeconds() const;
    float TimerFraction() const;
};

}  // namespace veil
