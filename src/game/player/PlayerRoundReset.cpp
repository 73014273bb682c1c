#include "game/player/PlayerRoundReset.h"

#include "game/player/CameraController.h"
#include "game/player/JoystickMover.h"
#include "game/player/Mode1FirstPersonGun.h"
#include "game/player/WallClimber.h"
#include "engine/scene/Find.h"

namespace veil::PlayerRoundReset {

// A replay starts the next round without passing through the home state, so nothing else
// clears these.
void Apply(bool playerSeeker) {
    if (auto* camera = FindComponent<CameraController>()) camera->SetFreeLook(false);
    if (auto* climber = FindComponent<WallClimber>()) climber->ResetForRound();
    if (auto* mover = FindComponent<JoystickMover>()) mover->ResetMotion();
    if (auto* gun = FindComponent<Mode1FirstPersonGun>()) gun->ResetForRound(playerSeeker);
}

}  // namespace veil::PlayerRoundReset
