#pragma once

namespace engine {

/// Where content sits in a rectangle: upper/middle/lower × left/centre/right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 (left), 0.5 or 1 (right).
constexpr float HorizontalAlignment(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
/// 0 (upper), 0.5 or 1 (lower): measured from the top, as layouts count.
constexpr float VerticalAlignment(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace engine
