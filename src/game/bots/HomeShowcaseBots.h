#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/NameId.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace veil {

class BotManager;
class GameModeManager;

/// Two posed buddies beside the player on the home screen, there only while no round runs.
class HomeShowcaseBots : public Component {
public:
    bool showOnHome = false;
    /// None takes the roster's template, so that the buddies match the bots.
    std::shared_ptr<const Template> botPrefab;
    std::string playerName = "Player";
    float sideOffset = 10;  ///< World units along x from the player to each buddy.
    float depthOffset = 0;  ///< World units along z; positive is farther from the home camera.
    int leftBuddyPose = 1;  ///< "Pose" values, 0 to 4.
    int playerPose = 4;
    int rightBuddyPose = 3;

    static constexpr NameId PoseHash{"Pose"};
    static constexpr NameId SpeedHash{"Speed"};

    const std::vector<Ref<Object>>& Buddies() const { return buddies; }

protected:
    void OnStart() override;

private:
    void OnUpdate(float dt) override;
    bool RoundActive() const;
    void SpawnBuddies();
    void RemoveBuddies();
    static void SetPose(Object* character, int pose);

    Ref<GameModeManager> gmm;
    Ref<BotManager> botMgr;
    std::vector<Ref<Object>> buddies;
};

}  // namespace veil
