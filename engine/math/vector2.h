/*
 * A small value type for 2D arithmetic, with lengths, angles and reflection built on its
 * components. The binary operators return new values, and the compound assignments go through them
 * and write the result back.
 */
#pragma once

#include <cmath>

namespace engine {

/// 2D vector of world or screen units.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, without a tolerance.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit vector, or zero for a (near) zero vector.
    Vector2 Normalized() const {
        float m = Magnitude();
        // The threshold keeps a tiny length from being used as a divisor.
        return m > 1e-5f ? *this / m : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is not clamped: 1.5 goes past b by half the distance.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    /// Unsigned angle in degrees between two directions.
    static float Angle(Vector2 a, Vector2 b) {
        float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        // A zero vector has no direction, so 0 is returned before the division.
        if (d < 1e-15f) return 0;
        float c = Dot(a, b) / d;
        // Rounding can push c just past 1, where acos would return NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29578f;
    }
    /// Reflection of a direction about a surface normal.
    static constexpr Vector2 Reflect(Vector2 dir, Vector2 normal) {
        // normal must have unit length: (1, -1) against (0, 1) has a dot product of -1 and becomes
        // (1, 1).
        return dir - normal * (2 * Dot(dir, normal));
    }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 One() { return {1, 1}; }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace engine
