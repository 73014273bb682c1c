#include "Table.h"

#include <algorithm>

#include <fmt/format.h>
#include <time.h>

namespace veil::measure {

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

double ProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace veil::measure
