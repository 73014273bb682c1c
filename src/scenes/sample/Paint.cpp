#include "scenes/sample/Builders.h"

namespace veil::scenes::sample {

void BuildPaint() {}

}  // namespace veil::scenes::sample
