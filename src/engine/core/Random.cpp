/*
 * Draws numbers from one 64-bit state that Next advances, so the order of calls decides the
 * results.
 */
#include "engine/core/Random.h"

namespace veil {

int Random::Between(int low, int high) {
    if (high <= low) return low;
    // Widened to 64 bits because the full int range holds 2^32 values.
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
}

Vec3 Random::InsideUnitSphere() {
    while (true) {
        const Vec3 point{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
        // Points in the cube's corners are redrawn, which keeps the density even.
        if (LengthSquared(point) <= 1.0f) return point;
    }
}

// SplitMix64.
std::uint64_t Random::Next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace veil
