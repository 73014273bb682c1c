#include "scenes/sample/Builders.h"

namespace veil::scenes::sample {

void BuildPlayer() {}

}  // namespace veil::scenes::sample
