#include "scenes/sample/Builders.h"

namespace veil::scenes::sample {

void BuildScreens() {}

}  // namespace veil::scenes::sample
