#include "scenes/sample/Builders.h"

namespace veil::scenes::sample {

void BuildBots() {}

}  // namespace veil::scenes::sample
