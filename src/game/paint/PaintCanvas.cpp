/*
 * Blends brush colour into a 512 × 512 byte picture in memory and brings two things up to date on
 * demand: the uploaded texture and the average colour. StampAtUV and Blend change the pixels and
 * then call Touched, which marks both as stale; Upload and Average each clear their own mark.
 * Clear is the exception, for it uploads at once.
 */
#include "game/paint/PaintCanvas.h"

#include <cmath>

namespace veil {

namespace {

/// Texels whose red, green and blue all reach this count as unpainted.
constexpr int NearWhite = 250;

std::uint8_t Mix(std::uint8_t old, float c, float w) {
    // The sum is truncated, so 100 mixed half and half with a `c` of 1 gives 50 + 127.5 = 177.
    // Both `c` and `w` must lie in 0..1, or the sum may leave the range of a byte.
    return static_cast<std::uint8_t>(old * (1 - w) + c * 255 * w);
}

void BlendTexel(Color32& texel, const Color& col, float w) {
    texel = {Mix(texel.r, col.r, w), Mix(texel.g, col.g, w), Mix(texel.b, col.b, w), 255};
}

}  // namespace

PaintCanvas::PaintCanvas() : _texture(std::make_shared<Texture>(Picture(TexSize, TexSize))) {
    _texture->wrap = Texture::Wrap::Clamp;
    _texture->mipmaps = false;
}

void PaintCanvas::Clear(const Color& c) {
    const Color32 fill = c.ToBytes();
    std::fill(_texture->Pixels().pixels.begin(), _texture->Pixels().pixels.end(), fill);
    _texture->Apply();
    // Apply has just sent the whole picture, so Upload has nothing left to do, while the cached
    // average no longer fits the pixels.
    _dirty = false;
    _averageStale = true;
}

glm::ivec2 PaintCanvas::TexelAt(Vec2 uv) {
    // Scaling by 511 keeps the result within 0..511: 1.25 wraps to 0.25 and gives 127.75, so texel
    // 128.
    return {RoundToInt(Clamp01(Fraction(uv.x)) * MaxTexel),
            RoundToInt(Clamp01(Fraction(uv.y)) * MaxTexel)};
}

void PaintCanvas::StampAtUV(Vec2 uv, const Color& col, int radius) {
    const glm::ivec2 centre = TexelAt(uv);
    const float r = static_cast<float>(radius);
    Picture& picture = _texture->Pixels();
    for (int y = std::max(centre.y - radius, 0); y <= std::min(centre.y + radius, MaxTexel); ++y) {
        for (int x = std::max(centre.x - radius, 0); x <= std::min(centre.x + radius, MaxTexel);
             ++x) {
            const float dx = static_cast<float>(x - centre.x);
            const float dy = static_cast<float>(y - centre.y);
            const float d = std::sqrt(dy * dy + dx * dx);
            if (d > r) continue;
            // Falloff divides by the radius, so a radius of 0 takes its single texel at full
            // weight instead.
            BlendTexel(picture.At(x, y), col, r > 0 ? Falloff(d, r) : 1.0f);
        }
    }
    Touched();
}

void PaintCanvas::Blend(std::span<const TexelWeight> texels, const Color& col) {
    std::vector<Color32>& pixels = _texture->Pixels().pixels;
    // Indices are not checked here, and an index listed twice is blended twice.
    for (const TexelWeight& texel : texels) BlendTexel(pixels[texel.index], col, texel.weight);
    Touched();
}

bool PaintCanvas::Upload() {
    if (!_dirty) return false;
    _texture->Apply();
    _dirty = false;
    return true;
}

Color PaintCanvas::Average(int stride) {
    const int s = std::max(stride, 1);
    if (!_averageStale && s == _averageStride) return _average;
    const Picture& picture = _texture->Pixels();
    const auto sum = [&](bool skipNearWhite) {
        std::uint64_t r = 0, g = 0, b = 0, count = 0;
        for (int y = 0; y < TexSize; y += s) {
            for (int x = 0; x < TexSize; x += s) {
                const Color32 texel = picture.At(x, y);
                if (skipNearWhite && texel.r >= NearWhite && texel.g >= NearWhite &&
                    texel.b >= NearWhite) {
                    continue;
                }
                r += texel.r, g += texel.g, b += texel.b, ++count;
            }
        }
        // Happens only when skipping: texel (0, 0) is on every stride, so the full sum has at
        // least one.
        if (count == 0) return std::optional<Color>();
        const float scale = 1.0f / (static_cast<float>(count) * 255.0f);
        return std::optional<Color>(Color{static_cast<float>(r) * scale,
                                          static_cast<float>(g) * scale,
                                          static_cast<float>(b) * scale, 1});
    };
    // The whole canvas counts only when every texel is near white; value_or would sum it always.
    const std::optional<Color> painted = sum(true);
    _average = painted ? *painted : sum(false).value_or(Colors::White);
    _averageStride = s;
    _averageStale = false;
    return _average;
}

}  // namespace veil
