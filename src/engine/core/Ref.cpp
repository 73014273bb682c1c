/*
 * Hands out ids from 1 upwards; the atomic counter keeps them distinct across threads.
 */
#include "engine/core/Ref.h"

#include <atomic>

namespace veil {

Id NewId() {
    static std::atomic<Id> last = 0;
    return ++last;
}

}  // namespace veil
