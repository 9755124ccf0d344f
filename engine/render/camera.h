#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/bounds.h"

namespace engine {

class World;

/// Orthographic camera looking down the view axis from its object's position (x, y; the
/// camera does not rotate). Screen points are logical pixels of `Screen`, origin top left,
/// y down.
class Camera : public Component {
public:
    ~Camera() override;

    float orthographicSize = 8;  // half the view height in world units
    Color backgroundColor = Color::Black();

    /// The first enabled camera of the current world, or none.
    static Camera* main();
    /// The first enabled camera of `world`, or none.
    static Camera* MainIn(const World& world);

    float Aspect() const;  // screen width / height
    Bounds2D ViewBounds() const;
    /// World z of the result is 0: the game is flat.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;  // screen pixels, origin top left
    Vector2 WorldToScreenPoint(Vector3 world) const;
    /// The view-volume test: does the box touch the view?
    bool IsVisible(const Bounds2D& box) const { return ViewBounds().Overlaps(box); }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

}  // namespace engine
