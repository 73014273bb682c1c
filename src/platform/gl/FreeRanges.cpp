/*
 * Keeps the free runs in a map ordered by their first place. Taken runs are not recorded, so the
 * caller has to remember the count as well as the first place. Give joins neighbours at once,
 * which lets AllFree look at a single run.
 */
#include "platform/gl/FreeRanges.h"

#include <iterator>

namespace veil::gl {

FreeRanges::FreeRanges(std::uint32_t size) : _size(size) {
    if (size > 0) _free[0] = size;
}

std::optional<std::uint32_t> FreeRanges::Take(std::uint32_t count) {
    if (count == 0) return std::nullopt;
    for (auto run = _free.begin(); run != _free.end(); ++run) {
        const auto [first, length] = *run;
        if (length < count) continue;
        // The bindings are copies and outlive the erase. From a free run of 10 at 0, Take(4)
        // returns 0 and leaves 6 at 4.
        _free.erase(run);
        if (length > count) _free[first + count] = length - count;
        return first;
    }
    return std::nullopt;
}

void FreeRanges::Give(std::uint32_t first, std::uint32_t count) {
    if (count == 0) return;
    // With 4 free at 0 and 2 free at 6, Give(4, 2) ends as one run of 8 at 0.
    auto run = _free.emplace(first, count).first;
    // Joined to the free run that ends where it starts, and to the one that starts where it ends.
    if (run != _free.begin()) {
        const auto before = std::prev(run);
        if (before->first + before->second == first) {
            before->second += count;
            _free.erase(run);
            run = before;
        }
    }
    const auto after = std::next(run);
    if (after != _free.end() && run->first + run->second == after->first) {
        run->second += after->second;
        _free.erase(after);
    }
}

bool FreeRanges::AllFree() const {
    return _size == 0 || (_free.size() == 1 && _free.begin()->second == _size);
}

}  // namespace veil::gl
