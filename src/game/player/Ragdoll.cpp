#include "game/player/Ragdoll.h"

namespace veil {

void Ragdoll::Trigger() { Activate(); }
void Ragdoll::Activate() { _ragdolling = true; }
void Ragdoll::Deactivate() { _ragdolling = false; }
void Ragdoll::Teardown() { _ragdolling = false; }

}  // namespace veil
