#include "game/bots/BotSeekController.h"

namespace veil {

void BotSeekController::SetBots(const std::vector<std::string>& names) { botNames = names; }
void BotSeekController::SetTargets(const std::vector<Object*>&) {}
void BotSeekController::StartSeeking() {}
void BotSeekController::StopMode() {}
bool BotSeekController::Active() const { return false; }
int BotSeekController::BotCount() const { return 0; }
int BotSeekController::TimerSeconds() const { return 0; }
float BotSeekController::TimerFraction() const { return 0; }

}  // namespace veil
