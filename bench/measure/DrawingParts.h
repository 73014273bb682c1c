// What parts of the game's frame cost the device: the sun's shadow, the room's surfaces, and each
// character in view.
#pragma once

#include <vector>

#include "Table.h"

namespace veil::measure {

/// Plays to mid-hunt on each graphics level and times the frame drawn whole against the same
/// frame without its shadow and without the characters in view, and the room's static surfaces
/// against a frame without them. Needs a current context.
void MeasureDrawingParts(std::vector<Row>& rows);

}  // namespace veil::measure
