#pragma once

#include <cstdint>

namespace veil {

/// The game's clocks, in seconds. All but `frame` stand still while the world is paused.
struct FrameTime {
    static constexpr float MaxDt = 0.25f;
    static constexpr float FixedDt = 1.0f / 60.0f;

    float scale = 1;  ///< Game seconds per unscaled second.
    float dt = 0;
    float unscaledDt = 0;
    double now = 0;
    double unscaledNow = 0;
    std::uint64_t frame = 0;
};

}  // namespace veil
