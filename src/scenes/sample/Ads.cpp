#include "scenes/sample/Builders.h"

namespace veil::scenes::sample {

void BuildAds() {}

}  // namespace veil::scenes::sample
