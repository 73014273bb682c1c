/*
 * Decodes two picture files and averages their per-channel differences into one number, giving
 * nothing instead of a number when the pair cannot be compared.
 */
#include "Difference.h"

#include "engine/core/Files.h"
#include "engine/core/Picture.h"

namespace veil::measure {

std::optional<double> MeanAbsoluteDifference(const std::filesystem::path& a,
                                             const std::filesystem::path& b) {
    // A file that cannot be read and one that cannot be decoded both end as an empty result.
    const auto read = [](const std::filesystem::path& file) -> std::optional<Picture> {
        const std::optional<std::string> contents = ReadFile(file);
        return contents ? DecodePicture(AsBytes(*contents)) : std::nullopt;
    };
    const std::optional<Picture> first = read(a), second = read(b);
    // The check for no pixels also keeps the division below from dividing by zero.
    if (!first || !second || first->width != second->width || first->height != second->height ||
        first->pixels.empty()) {
        return std::nullopt;
    }
    double sum = 0;
    for (std::size_t i = 0; i < first->pixels.size(); ++i) {
        const Color32 p = first->pixels[i], q = second->pixels[i];
        sum += std::abs(int(p.r) - int(q.r)) + std::abs(int(p.g) - int(q.g)) +
               std::abs(int(p.b) - int(q.b));
    }
    // One black pixel against one white sums to 765 and gives 1; a gap of 51 in red alone gives 51
    // / 765, about 0.067. Alpha is not counted.
    return sum / (3.0 * 255.0 * double(first->pixels.size()));
}

}  // namespace veil::measure
