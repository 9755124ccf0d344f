/*
 * Box type shared by the renderers' bounds and the camera's visibility test.
 */
#pragma once

#include "engine/math/vector2.h"

namespace engine {

/// Axis-aligned box in world units.
struct Bounds2D {
    Vector2 min;
    Vector2 max;
    Vector2 Center() const { return (min + max) * 0.5f; }
    Vector2 Size() const { return max - min; }
    // Comparisons are inclusive, so boxes that merely touch count as overlapping.
    bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
};

}  // namespace engine
