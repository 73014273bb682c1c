/*
 * Paints white sprites whose shape lies only in the alpha channel. Draw asks a coverage function
 * about each pixel, and each shape keeps its sprite in a static, so it is painted on the first
 * call alone.
 */
#include "game/common/GeneratedSprites.h"

namespace veil::GeneratedSprites {

namespace {

constexpr int Size = 96;

template <class Coverage>
std::shared_ptr<const Sprite> Draw(const Coverage& coverage) {
    Picture picture(Size, Size, {255, 255, 255, 0});
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // The disc relies on this clamp for its solid middle and clear corners.
            const float alpha = Clamp01(coverage(x, y));
            picture.At(x, y).a = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    auto texture = std::make_shared<Texture>(std::move(picture));
    texture->wrap = Texture::Wrap::Clamp;
    return Sprite::Create(std::move(texture), std::nullopt, {0.5f, 0.5f}, 100);
}

}  // namespace

std::shared_ptr<const Sprite> Disc() {
    static const std::shared_ptr<const Sprite> disc = Draw([](int x, int y) {
        const Vec2 centre(Size / 2.0f);
        // Distance inside the rim in pixels, so only the edge fades: pixel (95, 48) gets about
        // 0.5, alpha 127.
        return Size / 2.0f - glm::distance(Vec2(x + 0.5f, y + 0.5f), centre);
    });
    return disc;
}

std::shared_ptr<const Sprite> Triangle() {
    static const std::shared_ptr<const Sprite> triangle = Draw([](int x, int y) {
        const float a = static_cast<float>(y) / (Size - 1);
        const float across = std::abs(static_cast<float>(x) / (Size - 1) - 0.5f);
        return a >= 0.12f && a <= 0.96f && across <= (1 - a) / 2 ? 1.0f : 0.0f;
    });
    return triangle;
}

}  // namespace veil::GeneratedSprites
