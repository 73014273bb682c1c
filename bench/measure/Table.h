// The rows of the table that `make bench` prints, and the helpers that fill them.
#pragma once

#include <string>
#include <vector>

namespace veil::measure {

/// The middle and the 99th percentile of some timings, in milliseconds.
struct Spread {
    double median = 0;
    double p99 = 0;
    static Spread Of(std::vector<double> ms);
};

struct Row {
    std::string what;
    std::string measured;
    std::string target;
    std::string verdict;  ///< "met", "missed" or "-" when nothing was measured.
};

std::string Verdict(bool met);
std::string Ms(double ms);
/// Milliseconds of processor time that all of this program's threads have used.
double ProcessorMs();
/// Milliseconds of processor time that the calling thread has used.
double ThreadProcessorMs();

}  // namespace veil::measure
