/*
 * Boils raw timings and clock readings down to the figures and words of a table row.
 */
#include "Table.h"

#include <algorithm>

#include <fmt/format.h>
#include <time.h>

namespace veil::measure {

// Sorts its own copy. With four timings the median is index 2, the upper of the middle pair, and
// p99 is index 3, the largest.
Spread Spread::Of(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::ranges::sort(ms);
    const auto at = [&](double share) {
        return ms[std::min(ms.size() - 1, std::size_t(share * double(ms.size())))];
    };
    return {at(0.5), at(0.99)};
}

std::string Verdict(bool met) { return met ? "met" : "missed"; }

std::string Ms(double ms) { return fmt::format("{:.2f} ms", ms); }

namespace {

double ClockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace

double ProcessorMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }

double ThreadProcessorMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }

}  // namespace veil::measure
