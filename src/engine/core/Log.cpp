/*
 * Sends each line to standard error or, while a Capture lives, into the newest one. One mutex
 * guards the current capture and the lines of them all. Captures form a chain through `_previous`,
 * so they must end in the reverse order of their making.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace veil::Log {

namespace {
std::mutex mutex;
Capture* capture = nullptr;
}  // namespace

void Write(Level level, const std::string& text) {
    // Indexed by Level, so the order must match the enum.
    constexpr const char* Prefixes[] = {"", "warning: ", "error: "};
    std::string line = Prefixes[static_cast<int>(level)] + text;
    const std::lock_guard lock(mutex);
    if (capture) {
        capture->_lines.push_back(std::move(line));
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

Capture::Capture() {
    const std::lock_guard lock(mutex);
    _previous = std::exchange(capture, this);
}

Capture::~Capture() {
    const std::lock_guard lock(mutex);
    capture = _previous;
}

std::vector<std::string> Capture::Lines() const {
    const std::lock_guard lock(mutex);
    return _lines;
}

std::vector<std::string> Capture::Take() {
    const std::lock_guard lock(mutex);
    // Copies out and empties under one lock, so no line written meanwhile is lost.
    return std::exchange(_lines, {});
}

int Capture::Count(std::string_view text) const {
    const std::lock_guard lock(mutex);
    return static_cast<int>(std::ranges::count_if(
        _lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace veil::Log
