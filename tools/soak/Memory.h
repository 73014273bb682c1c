// How much memory the program holds, for checks that it stays flat.
#pragma once

#include <cstddef>

namespace veil::soak {

/// Bytes of the heap in use now: the sanitizer's count in a sanitized build, the allocator's
/// otherwise. Freed blocks that a sanitizer holds back are not counted.
std::size_t HeapBytes();
/// The most resident memory the process has had, in bytes.
std::size_t PeakResidentBytes();

constexpr double Megabytes(std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

}  // namespace veil::soak
