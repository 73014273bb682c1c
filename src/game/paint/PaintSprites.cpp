/*
 * Computes small pictures texel by texel and wraps each in a sprite through Over. For the round
 * ones, distances are taken from texel centres, half a texel in, so that the shapes are
 * symmetrical, and the distance left to an edge becomes the alpha that softens it.
 */
#include "game/paint/PaintSprites.h"

#include <cmath>

namespace veil::PaintSprites {

namespace {

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); }

/// A square picture whose texels `shade` gives from the distance of each texel's centre to the
/// picture's centre.
template <class Shade>
std::shared_ptr<Sprite> Round(int size, const Shade& shade) {
    Picture picture(size, size);
    const float middle = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = Length(Vec2(float(x) + 0.5f - middle, float(y) + 0.5f - middle));
            picture.At(x, y) = shade(d, middle);
        }
    }
    return Over(std::make_shared<Texture>(std::move(picture)));
}

}  // namespace

// Changes the settings of the texture it is handed, which the caller may keep in order to rewrite
// its pixels later.
std::shared_ptr<Sprite> Over(std::shared_ptr<Texture> texture) {
    texture->wrap = Texture::Wrap::Clamp;
    texture->mipmaps = false;
    return Sprite::Create(std::move(texture));
}

std::shared_ptr<Sprite> MakeRing(int size, float inner) {
    return Round(size, [inner](float d, float r) {
        // Each edge fades over one texel: with a size of 96 the rim is at 48, so a distance of
        // 47.5 leaves 0.5, an alpha of 128.
        return Color32{255, 255, 255, Byte(std::min(r - d, d - r * inner))};
    });
}

std::shared_ptr<Sprite> MakeWheel(int size) {
    Picture picture(size, size, {0, 0, 0, 0});
    const float half = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float nx = (float(x) + 0.5f - half) / half, ny = (float(y) + 0.5f - half) / half;
            const float d = std::sqrt(nx * nx + ny * ny);
            if (d > 1) continue;
            // atan2 gives -π..π; straight down is -0.25 of a turn, which Fraction wraps to 0.75.
            const float hue = Fraction(std::atan2(ny, nx) / (2 * Pi));
            Color32 texel = Color::FromHsv({hue, d, 1}).ToBytes();
            // With a size of 256 this is the distance to the rim in texels, so the last texel
            // fades.
            texel.a = Byte((1 - d) * 128);
            picture.At(x, y) = texel;
        }
    }
    return Over(std::make_shared<Texture>(std::move(picture)));
}

std::shared_ptr<Sprite> GradSprite(const std::function<Color(float)>& f) {
    Picture picture(64, 1);
    for (int i = 0; i < 64; ++i) picture.At(i, 0) = f(float(i) / 63).WithAlpha(1).ToBytes();
    return Over(std::make_shared<Texture>(std::move(picture)));
}

}  // namespace veil::PaintSprites
