/*
 * Reads the system's clocks, formats wall-clock time and drives the SlowClock, whose time is its
 * frames plus a step for each read.
 */
#include "engine/core/Clock.h"

#include <ctime>

#include <fmt/core.h>

namespace veil {

std::string FormatLocalTime(std::chrono::local_seconds time) {
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(time - day);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

double SystemClock::Seconds() const {
    // The steady clock never goes back, even when the wall clock is set.
    const auto now = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(now.time_since_epoch()).count();
}

std::chrono::local_seconds SystemClock::LocalTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Adds the offset from UTC, so a zone two hours ahead gains 7200 seconds.
    return std::chrono::local_seconds{std::chrono::seconds{now + local.tm_gmtoff}};
}

// The atomic increment gives each thread its own count; with a step of 0.001 the third read adds
// 0.003.
double SlowClock::Seconds() const { return _seconds + double(++_reads) * _step; }

std::chrono::local_seconds SlowClock::LocalTime() const {
    // Loads the count without raising it, so asking for the date does not move the clock.
    const double now = _seconds + double(_reads.load()) * _step;
    return start + std::chrono::seconds{static_cast<long>(now)};
}

}  // namespace veil
