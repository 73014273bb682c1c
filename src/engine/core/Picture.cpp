/*
 * Converts between image files and Picture through stb, and averages blocks of pixels. Picture
 * counts rows from the bottom while files start at the top, so decoding flips after loading and
 * encoding flips a copy before writing. WritePng only stores what EncodePng returns.
 */
#include "engine/core/Picture.h"

#include <cstring>
#include <fstream>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace veil {

namespace {

/// Files store the top row first.
void FlipRows(Picture& picture) {
    // Stops at half the height, so each pair is swapped once and the middle row of an odd height
    // stays put.
    for (int y = 0; y < picture.height / 2; ++y) {
        Color32* row = &picture.At(0, y);
        std::swap_ranges(row, row + picture.width, &picture.At(0, picture.height - 1 - y));
    }
}

}  // namespace

Color Picture::Mean(int x, int y, int blockWidth, int blockHeight) const {
    Vec3 sum;
    int count = 0;
    // The limits are cut to the picture: a block of 4 starting at x = -1 reads columns 0 to 2.
    for (int row = std::max(y, 0); row < std::min(y + blockHeight, height); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + blockWidth, width); ++column) {
            const Color32 pixel = At(column, row);
            sum += Vec3(pixel.r, pixel.g, pixel.b);
            ++count;
        }
    }
    // Brings the sum to 0..1: reds of 255 and 0 give 255 / 510 = 0.5. A block wholly outside has
    // no pixels to divide by and gives black.
    return count > 0 ? Color::FromRgb(sum / (255.0f * count)) : Colors::Black;
}

std::optional<Picture> DecodePicture(std::span<const unsigned char> file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width,
                                          &height, &channels, 4);
    if (!data) return std::nullopt;
    Picture picture(width, height);
    // stb was asked for 4 channels whatever the file holds, so the block matches the pixel array
    // byte for byte.
    std::memcpy(static_cast<void*>(picture.pixels.data()), data, picture.pixels.size() * 4);
    stbi_image_free(data);
    FlipRows(picture);
    return picture;
}

std::vector<unsigned char> EncodePng(const Picture& picture) {
    Picture flipped = picture;
    FlipRows(flipped);
    std::vector<unsigned char> file;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    stbi_write_png_to_func(append, &file, flipped.width, flipped.height, 4, flipped.pixels.data(),
                           flipped.width * 4);
    return file;
}

bool WritePng(const Picture& picture, const std::filesystem::path& file) {
    const std::vector<unsigned char> bytes = EncodePng(picture);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    // An empty encoding counts as failure, and flushing first lets a late write error show in the
    // stream's state.
    return !bytes.empty() && out.flush().good();
}

}  // namespace veil
