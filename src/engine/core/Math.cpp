/*
 * Implements the vector and rotation maths on top of glm, with the degenerate inputs settled by
 * the functions themselves. Directions pass through Normalized, which gives zero for a tiny
 * vector, and the rotation builders test for that zero instead of dividing by it. RotateTowards
 * builds on AngleBetween and Slerp, and LookRotation falls back on FromToRotation.
 */
#include "engine/core/Math.h"

namespace veil {

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
    const float distance = Distance(from, to);
    // The test for zero matters when maxStep is negative: equal points would otherwise divide by
    // zero.
    return distance <= maxStep || distance == 0.0f ? to : from + (to - from) * (maxStep / distance);
}

Vec3 FlatDirection(const Vec3& v, const Vec3& fallback, float minSquared) {
    return LengthSquared(Flat(v)) < minSquared ? fallback : Normalized(Flat(v));
}

float AngleBetween(const Vec3& a, const Vec3& b) {
    const float lengths = Length(a) * Length(b);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
    return std::acos(Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * Rad2Deg;
}

Quat FromEuler(const Vec3& degrees) {
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) *
           AngleAxis(degrees.z, Axis::Forward);
}

Vec3 ToEuler(const Quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // m[2] is where +z ends up, and a positive pitch tips it down, so its negated y is the sine.
    const float sinPitch = Clamp(-m[2].y, -1.0f, 1.0f);
    Vec3 angles{std::asin(sinPitch), std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y)};
    if (std::abs(sinPitch) > 0.999999f) {
        // Looking straight up or down, yaw and roll turn about one axis: yaw takes it all.
        angles.y = std::atan2(-m[0].z, m[0].x);
        angles.z = 0.0f;
    }
    angles *= Rad2Deg;
    for (int i = 0; i < 3; ++i) {
        // Wraps -30 to 330, but turns a rounding error such as -0.00005 into 0.00005 and not into
        // almost 360.
        angles[i] = angles[i] < -1e-4f ? angles[i] + 360.0f : std::abs(angles[i]);
    }
    return angles;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3{} ? Quat{} : glm::angleAxis(degrees * Deg2Rad, unit);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3{}) return {};
    const Vec3 x = Normalized(Cross(up, z));
    // The cross product vanishes when forward is parallel to up, which leaves the roll open.
    if (x == Vec3{}) return FromToRotation(Axis::Forward, z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    const float cosine = Dot(a, b);
    if (cosine < -0.999999f) {
        // For opposite directions the formula below shrinks to a zero quaternion. Any
        // perpendicular axis serves for the half turn; Right is avoided when a nearly lies along
        // it.
        return AngleAxis(180.0f, Cross(a, std::abs(a.x) < 0.9f ? Axis::Right : Axis::Up));
    }
    // Normalising halves the angle: at 90 degrees w goes from 1 to 0.707, the cosine of 45.
    return glm::normalize(Quat(1.0f + cosine, Cross(a, b)));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float AngleBetween(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, so the sign is dropped.
    const float cosine = std::abs(glm::dot(a, b));
    return cosine > 0.999999f ? 0.0f : 2.0f * std::acos(cosine) * Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    // With 90 degrees to go and 30 allowed t is 1/3; Slerp's clamp prevents overshooting.
    return angle == 0.0f ? to : Slerp(from, to, maxDegrees / angle);
}

Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    return {Vec4(m[0] * scale.x, 0), Vec4(m[1] * scale.y, 0), Vec4(m[2] * scale.z, 0),
            Vec4(position, 1)};
}

}  // namespace veil
