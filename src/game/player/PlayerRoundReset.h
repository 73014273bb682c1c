#pragma once

namespace veil {

/// Clears what the player's movement, camera, climbing and gun carried over from the last round,
/// once the player has been put at the new round's start.
namespace PlayerRoundReset {

void Apply(bool playerSeeker);

}  // namespace PlayerRoundReset
}  // namespace veil
