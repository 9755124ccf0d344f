#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"

namespace engine {
class Collider2D;
class EdgeCollider2D;
}  // namespace engine

namespace game {

/// A ricochet wall on an edge collider. It reflects fired balls that touch it and the aim
/// trace's ray, both about the normal of its first two points. Only a two-point edge bounces
/// real balls: a longer polyline still bends the preview but lets balls through.
class Richochet : public engine::Component {
public:
    engine::WeakRef<engine::EdgeCollider2D> collider2D;  // taken from this object at start
    engine::Vector2 normal;  // unit, from the first two world points; set at start

    /// A ray from `contactPoint` along the incoming direction reflected about `normal`
    /// (unit length).
    engine::Ray2D GetReflectRay(engine::Vector2 contactPoint, engine::Ray2D incomeRay);
    /// The edge's points in world space, as taken at start (the collider is not changed).
    const std::vector<engine::Vector2>& WorldPoints();

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    // Start's work; a trace asked before the wall's first frame gets it done early.
    void Prepare();

    std::vector<engine::Vector2> worldPoints_;
    bool prepared_ = false;
};

}  // namespace game
