#pragma once

#include <vector>

#include "engine/math/vector2.h"

namespace engine {
class Collider2D;
}

namespace game {

/// A collider's area taken once into world space, for the bot's many flights in one turn:
/// the geometry stands still while it thinks, so it need not be rebuilt at every query.
///
/// It reads the collider's local shapes with the collider's offset and its object's pose
/// (position, rotation, lossy scale), as the physics places them. Circles and polygons (a
/// concave outline counts as the area it encloses) have an inside; edges have only a line.
class ZoneShape {
public:
    ZoneShape() = default;
    /// The collider's geometry as it stands now.
    explicit ZoneShape(const engine::Collider2D& collider);

    /// Does a circle of `radius` at `p` touch the area or a line of it?
    bool Touches(engine::Vector2 p, float radius) const;
    /// Is `p` inside a circle or a polygon?
    bool Contains(engine::Vector2 p) const;
    /// The distance from `p` to the nearest line or rim; 0 inside.
    float Distance(engine::Vector2 p) const;

private:
    struct Circle {
        engine::Vector2 centre;
        float radius = 0;
    };
    std::vector<Circle> circles_;
    std::vector<std::vector<engine::Vector2>> polygons_;  // closed outlines
    std::vector<std::vector<engine::Vector2>> edges_;     // open polylines
    engine::Vector2 min_, max_;                           // box around it all
    bool empty_ = true;
};

}  // namespace game
