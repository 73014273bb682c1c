#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"

namespace veil {

/// A running 64-bit hash of what a canvas's drawing depends on, so that an unchanged canvas is
/// not rebuilt.
class Fingerprint {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Eight bytes at a time, each word mixed in with a multiply and a shift.
        for (; size >= 8; bytes += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            Mix(word);
        }
        std::uint64_t tail = size;
        for (std::size_t i = 0; i < size; ++i) tail = tail << 8 | bytes[i];
        Mix(tail);
    }
    /// Plain values only: their bytes are all there is to them. (The math types count, though
    /// their constructors keep them from being trivially copyable.) A string's object holds only
    /// a pointer to a long text, so strings go by their characters below.
    template <class T>
    requires(std::is_standard_layout_v<T> &&
             !std::is_convertible_v<const T&, std::string_view>) Fingerprint&
    operator<<(const T& value) {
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
    void Mix(std::uint64_t word) {
        _hash = (_hash ^ word) * 0x9E3779B97F4A7C15ull;
        _hash ^= _hash >> 29;
    }

    std::uint64_t _hash = 14695981039346656037ull;
};

}  // namespace veil
