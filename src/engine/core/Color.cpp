/*
 * Converts colours between floats, bytes, hex text and HSV, and single channels between sRGB and
 * linear light. Hex output goes through ToBytes and so shares its clamping and rounding.
 */
#include "engine/core/Color.h"

#include <charconv>

#include <fmt/core.h>

namespace veil {

// Each channel is the same curve shifted around the hue circle. For h = 0, s = 1, v = 1 the
// sectors are 5, 3 and 1, the clamped terms 0, 1 and 1, and the result is red.
Color Color::FromHsv(const Hsv& hsv) {
    const auto channel = [&](float offset) {
        const float sector = std::fmod(offset + Fraction(hsv.h) * 6.0f, 6.0f);
        return hsv.v * (1.0f - hsv.s * Clamp01(std::min(sector, 4.0f - sector)));
    };
    return {channel(5), channel(3), channel(1), 1};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a hex digit, so the whole text is valid
    // only if it got to the end.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    // Without alpha the colour is opaque: "#FF8000" becomes 0xFF8000FF.
    if (text.size() == 7) value = value << 8 | 0xFF;
    const auto byte = [&](int shift) { return static_cast<std::uint8_t>(value >> shift); };
    return FromBytes({byte(24), byte(16), byte(8), byte(0)});
}

Color32 Color::ToBytes() const {
    // Adding a half makes the cast round: 0.5 gives 128.
    const auto byte = [](float c) { return static_cast<std::uint8_t>(Clamp01(c) * 255.0f + 0.5f); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

Hsv Color::ToHsv() const {
    const float high = std::max({r, g, b});
    const float range = high - std::min({r, g, b});
    // Greys have no hue, and leaving here keeps both divisions below from dividing by zero.
    if (range <= 0.0f) return {0, 0, high};
    const float sector = high == r   ? (g - b) / range
                         : high == g ? 2.0f + (b - r) / range
                                     : 4.0f + (r - g) / range;
    return {Fraction(sector / 6.0f), range / high, high};
}

std::string Color::ToHex() const {
    const Color32 c = ToBytes();
    return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

// Straight near black and a power curve above; LinearToSrgb undoes it.
float SrgbToLinear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float channel) {
    return channel <= 0.0031308f ? channel * 12.92f
                                 : 1.055f * std::pow(channel, 1.0f / 2.4f) - 0.055f;
}

}  // namespace veil
