#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace veil {

/// The hider bots in both roles: their countdown, hiding spots and the hits that find them.
class BotHideController : public Component {
public:
    std::string roomRootName = "Room";
    std::vector<std::string> botNames{"Bot1", "Bot2", "Bot3", "Bot4"};

    /// Takes the round's hider names and resolves them.
    void SetBots(const std::vector<std::string>& names);
    /// Starts a hiding round.
    void BeginCountdown();
    /// Stops everything and restores the bots.
    void StopMode();
    /// An aimed hit test along a ray; true when a hider was hit.
    bool TryShootAim(const Vec3& origin, const Vec3& dir, float maxRange, float aimAssist);
    /// A contact hit test for a projectile; true when a hider was hit.
    bool TryShoot(Object* hitGo);

    /// Standing hider bots.
    int BotCount() const;
    int TimerSeconds() const;
    float TimerFraction() const;
    bool HideCountdownActive() const;
};

}  // namespace veil
