#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// The lobby: fills its slots with made-up players before a match, and sizes the teams.
class MatchmakingUI : public Component {
public:
    int totalPlayers = 8;
    int hunterSlots = 3;

    int FugitiveCount() const { return totalPlayers - hunterSlots; }

    /// Shows the lobby for the player's role and calls `ready` once it has filled.
    void Begin(bool hunter, Action ready);
};

}  // namespace veil
