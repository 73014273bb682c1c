#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace veil {

/// A seeded source of random numbers that gives the same sequence with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _state(seed) {}

    /// Uniform in 0..1.
    float Value() { return static_cast<float>(Next() >> 40) / 16777215.0f; }
    float Range(float low, float high) { return low + (high - low) * Value(); }
    /// Uniform from `low` to `high`, both included.
    int Between(int low, int high);
    /// Uniform from 0 to `count` - 1.
    int Index(std::size_t count) { return Between(0, static_cast<int>(count) - 1); }
    Vec3 InsideUnitSphere();

    std::uint64_t Next();

private:
    std::uint64_t _state;
};

}  // namespace veil
