#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// The lobby: fills its slots with made-up players before a match, and sizes the teams.
class MatchmakingUI : public Component {
public:
    int totalPlayers = 8;
    int hunterSlots = 3;

    int FugitiveCount() const { return totalPlayers - hunterSlots; }
};

}  // namespace veil
