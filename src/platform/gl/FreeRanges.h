#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace veil::gl {

/// Runs of the places 0 to size - 1, handed out and taken back: the first free run that is long
/// enough is used, and a run given back joins the free ones beside it, so space comes back whole.
class FreeRanges {
public:
    explicit FreeRanges(std::uint32_t size);

    /// The first of `count` places in a row, now taken; none where no free run is that long.
    std::optional<std::uint32_t> Take(std::uint32_t count);
    /// Frees a run that Take gave.
    void Give(std::uint32_t first, std::uint32_t count);
    std::uint32_t Size() const { return _size; }
    bool AllFree() const;

private:
    std::uint32_t _size;
    std::map<std::uint32_t, std::uint32_t>
        _free;  ///< The first place of each free run, and its length.
};

}  // namespace veil::gl
