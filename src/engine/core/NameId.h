#pragma once

#include <cstdint>
#include <string_view>

namespace veil {

/// A hashed name, for animation parameters and material properties: `constexpr NameId X{"Speed"}`.
struct NameId {
    std::uint64_t hash = 14695981039346656037ull;

    constexpr NameId(std::string_view name) {
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    constexpr NameId(const char* name) : NameId(std::string_view(name)) {}

    auto operator<=>(const NameId&) const = default;
};

}  // namespace veil
