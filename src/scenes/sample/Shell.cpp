#include "scenes/sample/Builders.h"

namespace veil::scenes::sample {

void BuildShell() {}

}  // namespace veil::scenes::sample
