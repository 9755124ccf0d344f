#pragma once

#include <algorithm>

#include "engine/math/vector2.h"

namespace engine {

/// An axis-aligned rectangle of canvas units, y up: `min` is the bottom-left corner.
struct UiRect {
    Vector2 min;
    Vector2 size;

    constexpr Vector2 max() const { return min + size; }
    constexpr Vector2 center() const { return min + size * 0.5f; }
    constexpr float width() const { return size.x; }
    constexpr float height() const { return size.y; }
    /// Edges count as inside, so neighbouring buttons share their border pixels' owner by order.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    constexpr bool Overlaps(const UiRect& o) const {
        return min.x <= o.max().x && o.min.x <= max().x && min.y <= o.max().y && o.min.y <= max().y;
    }
    /// Moved in by `d` on every side (out for a negative `d`); never smaller than a point.
    UiRect Inset(float d) const {
        Vector2 lo = min + Vector2{d, d}, hi = max() - Vector2{d, d};
        if (hi.x < lo.x) lo.x = hi.x = (min.x + max().x) * 0.5f;
        if (hi.y < lo.y) lo.y = hi.y = (min.y + max().y) * 0.5f;
        return FromMinMax(lo, hi);
    }
    /// The common part; empty (zero size at the nearest point) when they do not meet.
    UiRect Intersect(const UiRect& o) const {
        Vector2 lo{std::max(min.x, o.min.x), std::max(min.y, o.min.y)};
        Vector2 hi{std::min(max().x, o.max().x), std::min(max().y, o.max().y)};
        hi.x = std::max(hi.x, lo.x);
        hi.y = std::max(hi.y, lo.y);
        return FromMinMax(lo, hi);
    }
    static constexpr UiRect FromMinMax(Vector2 lo, Vector2 hi) { return {lo, hi - lo}; }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine
