#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

/// A circle around the object's position (plus `offset`); its radius grows with the larger
/// of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    /// May change at any time; contacts carry on where the new circle still touches.
    void SetRadius(float radius);

protected:
    void CollectShapes(std::vector<Shape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
