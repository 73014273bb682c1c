#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Color.h"

namespace veil {

/// Pixels in memory, with rows counted from the bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Picture() = default;
    Picture(int w, int h, Color32 fill = {255, 255, 255, 255})
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    /// The opaque mean colour of a block; whatever of it lies outside the picture is left out.
    Color Mean(int x, int y, int blockWidth, int blockHeight) const;
};

/// Reads a PNG or JPEG; nothing when it is damaged.
std::optional<Picture> DecodePicture(std::span<const unsigned char> file);
std::vector<unsigned char> EncodePng(const Picture& picture);
[[nodiscard]] bool WritePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace veil
