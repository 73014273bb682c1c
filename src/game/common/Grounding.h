#pragma once

#include <vector>

#include "engine/scene/Object.h"

namespace veil {

class Renderer;

/// Puts a character's feet back on the floor below it, after it was moved or rescaled.
namespace Grounding {

/// Moves the character up or down so that the lowest point of `renderers` rests on the highest
/// surface below it, bodies and ceilings apart; its own position stands in without renderers.
void ToFloor(Object* player, const std::vector<Renderer*>& renderers);

}  // namespace Grounding
}  // namespace veil
