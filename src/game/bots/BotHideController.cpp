#include "game/bots/BotHideController.h"

namespace veil {

void BotHideController::SetBots(const std::vector<std::string>& names) { botNames = names; }
void BotHideController::BeginCountdown() {}
void BotHideController::StopMode() {}
bool BotHideController::TryShootAim(const Vec3&, const Vec3&, float, float) { return false; }
bool BotHideController::TryShoot(Object*) { return false; }
int BotHideController::BotCount() const { return 0; }
int BotHideController::TimerSeconds() const { return 0; }
float BotHideController::TimerFraction() const { return 0; }
bool BotHideController::HideCountdownActive() const { return false; }

}  // namespace veil
