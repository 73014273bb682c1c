/*
 * Switches an object on and lets one timer switch it off again.
 */
#include "game/screens/TimedNotice.h"

#include "engine/scene/Find.h"

namespace veil {

void TimedNotice::Show() {
    if (!target) return;
    target->SetActive(true);
    // Otherwise the earlier timer would hide the notice too soon.
    if (_timer) Stop(_timer);
    _timer = After(seconds, [this] { Hide(); });
}

void TimedNotice::Hide() {
    if (_timer) Stop(_timer);
    _timer = 0;
    SetActive(target, false);
}

}  // namespace veil
