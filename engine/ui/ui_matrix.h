#pragma once

#include <cmath>

#include "engine/math/vector2.h"

namespace engine {

/// A 2D affine map: p' = t + x * p.x + y * p.y. Places UI elements (translation, rotation and
/// scale about the pivot) from their own units into their parent's and finally the canvas's.
struct UiMatrix {
    Vector2 x{1, 0};  // image of the unit x axis
    Vector2 y{0, 1};  // image of the unit y axis
    Vector2 t{0, 0};  // image of the origin

    constexpr Vector2 Apply(Vector2 p) const { return t + x * p.x + y * p.y; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return x * v.x + y * v.y; }
    /// This map after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr UiMatrix operator*(const UiMatrix& inner) const {
        return {ApplyVector(inner.x), ApplyVector(inner.y), Apply(inner.t)};
    }
    constexpr float Determinant() const { return x.x * y.y - y.x * x.y; }
    /// The inverse map; a collapsed map (zero scale) inverts to one that sends everything far
    /// away, so hit tests against it fail instead of dividing by zero.
    UiMatrix Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {{0, 0}, {0, 0}, {1e30f, 1e30f}};
        float inv = 1.0f / det;
        Vector2 ix{y.y * inv, -x.y * inv};
        Vector2 iy{-y.x * inv, x.x * inv};
        UiMatrix m{ix, iy, {}};
        m.t = -m.ApplyVector(t);
        return m;
    }
    /// No rotation or shear: axis-aligned rectangles stay axis-aligned (and can be clipped).
    bool IsAxisAligned() const { return std::fabs(x.y) < 1e-5f && std::fabs(y.x) < 1e-5f; }
    /// Counter-clockwise angle of the x axis, degrees.
    float Rotation() const { return std::atan2(x.y, x.x) * 57.29578f; }
    Vector2 Scale() const { return {x.Magnitude(), y.Magnitude()}; }

    static constexpr UiMatrix Translate(Vector2 offset) { return {{1, 0}, {0, 1}, offset}; }
    /// Translation after rotation (degrees, counter-clockwise) after scale.
    static UiMatrix TRS(Vector2 offset, float degrees, Vector2 scale) {
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, offset};
        float rad = degrees * 0.017453292f;
        float c = std::cos(rad), s = std::sin(rad);
        return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, offset};
    }
};

}  // namespace engine
