#include "engine/core/Clock.h"

#include <ctime>

namespace veil {

double SystemClock::Seconds() const {
    const auto now = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(now.time_since_epoch()).count();
}

std::chrono::local_seconds SystemClock::LocalTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::local_seconds{std::chrono::seconds{now + local.tm_gmtoff}};
}

}  // namespace veil
