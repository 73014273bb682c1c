#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace veil {

/// The whole file; nothing when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

inline std::span<const unsigned char> AsBytes(const std::string& contents) {
    return {reinterpret_cast<const unsigned char*>(contents.data()), contents.size()};
}

}  // namespace veil
