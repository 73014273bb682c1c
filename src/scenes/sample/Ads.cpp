#include "game/ads/AdObjects.h"
#include "scenes/sample/Builders.h"

namespace veil::scenes::sample {

void BuildAds() { BuildAdObjects(); }

}  // namespace veil::scenes::sample
