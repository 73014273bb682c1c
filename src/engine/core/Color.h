#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace veil {

/// One texel: sRGB with straight alpha, a byte a channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    bool operator==(const Color32&) const = default;
};

/// Hue, saturation and value, each 0..1.
struct Hsv {
    float h = 0, s = 0, v = 0;
};

/// An sRGB colour with straight alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromBytes(const Color32& c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
    static constexpr Color FromRgb(const Vec3& rgb, float alpha = 1) {
        return {rgb.x, rgb.y, rgb.z, alpha};
    }
    static Color FromHsv(const Hsv& hsv);
    /// Reads "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text);

    /// Clamped and rounded.
    Color32 ToBytes() const;
    Hsv ToHsv() const;
    /// "RRGGBB" in upper case.
    std::string ToHex() const;
    constexpr Vec3 Rgb() const { return {r, g, b}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Clear{0, 0, 0, 0};
}  // namespace Colors

/// The distance over red, green and blue.
inline float ColorDist(const Color& a, const Color& b) { return Distance(a.Rgb(), b.Rgb()); }

float SrgbToLinear(float channel);
float LinearToSrgb(float channel);

}  // namespace veil
