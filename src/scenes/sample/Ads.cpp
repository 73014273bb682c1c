/*
 * Forwards to BuildAdObjects, so both calling scenes get the same objects.
 */
#include "scenes/sample/Builders.h"
#include "game/ads/AdObjects.h"

namespace veil::scenes::sample {

void BuildAds() { BuildAdObjects(); }

}  // namespace veil::scenes::sample
