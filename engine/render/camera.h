#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/bounds.h"

namespace engine {

/// Orthographic camera looking down the view axis from its object's position.
class Camera : public Component {
public:
    float orthographicSize = 8;  // half the view height in world units
    Color backgroundColor = Color::Black();

    /// The first enabled camera, or none.
    static Camera* main();

    float Aspect() const;  // screen width / height
    Bounds2D ViewBounds() const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;  // screen pixels, origin top left
    Vector2 WorldToScreenPoint(Vector3 world) const;
    /// The view-volume test: does the box touch the view?
    bool IsVisible(const Bounds2D& box) const { return ViewBounds().Overlaps(box); }
};

}  // namespace engine
