#include "Fields.h"

namespace veil::playtest {

// The game's fields of `state` and `get`, and "@player", are added here as the game's parts
// arrive.
void RegisterGameFields() {}

}  // namespace veil::playtest
