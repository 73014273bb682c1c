#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"

namespace veil {

/// A running 64-bit hash of what a canvas's drawing depends on, so that an unchanged canvas is
/// not rebuilt.
class Fingerprint {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * 1099511628211ull;
    }
    /// Plain values only: their bytes are all there is to them. (The math types count, though
    /// their constructors keep them from being trivially copyable.)
    template <class T>
    requires std::is_standard_layout_v<T> Fingerprint& operator<<(const T& value) {
        Bytes(&value, sizeof value);
        return *this;
    }
    Fingerprint& operator<<(std::string_view text) {
        *this << text.size();
        Bytes(text.data(), text.size());
        return *this;
    }

    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

}  // namespace veil
