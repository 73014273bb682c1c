#include "Memory.h"

#include <fstream>
#include <string>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count; its header does not come with every compiler's packages.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace veil::soak {

std::size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

std::size_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

}  // namespace veil::soak
