#include "game/screens/MapSelectPopup.h"

namespace veil {

bool MapSelectPopup::Ready() const { return false; }

void MapSelectPopup::Show(Action onConfirm, Action) {
    if (onConfirm) onConfirm();
}

}  // namespace veil
