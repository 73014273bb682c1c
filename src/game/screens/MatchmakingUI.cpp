#include "game/screens/MatchmakingUI.h"

namespace veil {

void MatchmakingUI::Begin(bool, Action ready) {
    if (ready) ready();
}

}  // namespace veil
