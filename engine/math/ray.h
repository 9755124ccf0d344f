#pragma once

#include "engine/math/vector2.h"

namespace engine {

/// A 2D ray: origin and direction (not necessarily unit length).
struct Ray2D {
    Vector2 origin;
    Vector2 direction;

    constexpr Ray2D() = default;
    constexpr Ray2D(Vector2 o, Vector2 d) : origin(o), direction(d) {}
    constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
