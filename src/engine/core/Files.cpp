/*
 * Reads a whole file at once into a string sized beforehand.
 */
#include "engine/core/Files.h"

#include <fstream>

namespace veil {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::string contents(size, '\0');
    std::ifstream in(file, std::ios::binary);
    // Reading fewer bytes than the size promised counts as failure, so no partial contents are
    // returned.
    if (!in.read(contents.data(), std::ssize(contents))) return std::nullopt;
    return contents;
}

}  // namespace veil
