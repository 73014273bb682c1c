#include "game/screens/SelectPlayerUI.h"

namespace veil {

bool SelectPlayerUI::Ready() const { return false; }

void SelectPlayerUI::Show(int, Action onConfirm, Action) {
    if (onConfirm) onConfirm();
}

}  // namespace veil
