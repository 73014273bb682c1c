// Vectors and rotations. Space is left-handed: x right, y up, z forward. Angles are in degrees.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace veil {

using Vec2 = glm::vec2;  ///< Vectors start as zero, rotations and matrices as the identity.
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

/// The world's axes.
namespace Axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Down{0, -1, 0};
}  // namespace Axis

/// Unlike std::clamp this is defined when the limits cross: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// From a to b by t, which is clamped to 0..1.
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }
inline float Fraction(float value) { return value - std::floor(value); }

/// To the nearest whole number, halves to the even neighbour.
inline int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
inline int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
inline int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }

/// The share of the remaining way that easing at `rate` per second covers in `dt` seconds.
inline float EaseFactor(float rate, float dt) { return Clamp01(1.0f - std::exp(-rate * dt)); }
template <class T>
T Ease(const T& from, const T& to, float rate, float dt) {
    return Lerp(from, to, EaseFactor(rate, dt));
}

float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep);

inline float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
inline Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
inline float Length(const Vec2& v) { return glm::length(v); }
inline float Length(const Vec3& v) { return glm::length(v); }
inline float LengthSquared(const Vec2& v) { return glm::dot(v, v); }
inline float LengthSquared(const Vec3& v) { return glm::dot(v, v); }
inline float Distance(const Vec3& a, const Vec3& b) { return Length(a - b); }
inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x + v.y + v.z); }

/// The unit vector, or zero for a length of 0.00001 or less.
inline Vec3 Normalized(const Vec3& v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vec3{};
}
/// Without its vertical part.
inline Vec3 Flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }
inline float HorizDist(const Vec3& a, const Vec3& b) { return Length(Flat(a - b)); }
/// The flattened unit vector, or `fallback` when the flat squared length is below `minSquared`.
Vec3 FlatDirection(const Vec3& v, const Vec3& fallback, float minSquared = 0.001f);
/// 0 when either vector has no length.
float AngleBetween(const Vec3& a, const Vec3& b);

/// Turns about z, then x, then y. A positive y turns clockwise seen from above.
Quat FromEuler(const Vec3& degrees);
/// The inverse of FromEuler, each angle in 0..360.
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
/// Turns +z onto `forward`; the identity when `forward` has no length.
Quat LookRotation(const Vec3& forward, const Vec3& up = Axis::Up);
/// The shortest turn from one direction to another.
Quat FromToRotation(const Vec3& from, const Vec3& to);
/// Along the shorter arc; t is clamped to 0..1.
Quat Slerp(const Quat& from, const Quat& to, float t);
/// 0 for rotations within a rounding of each other.
float AngleBetween(const Quat& a, const Quat& b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

/// Scales, then turns, then moves.
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);
inline Vec3 TransformPoint(const Mat4& m, const Vec3& p) {
    return Vec3(m[0]) * p.x + Vec3(m[1]) * p.y + Vec3(m[2]) * p.z + Vec3(m[3]);
}
inline Vec3 TransformVector(const Mat4& m, const Vec3& v) {
    return Vec3(m[0]) * v.x + Vec3(m[1]) * v.y + Vec3(m[2]) * v.z;
}
/// A plane, the normal first, carried along with the points that `m` moves.
inline Vec4 TransformPlane(const Mat4& m, const Vec4& plane) {
    return glm::transpose(glm::inverse(m)) * plane;
}

}  // namespace veil
