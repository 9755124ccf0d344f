#pragma once

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// Draws a sprite centred on its object: `size` world units, scaled and rotated by the
/// transform, tinted by `color`.
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::White();
    Vector2 size = {1, 1};

    Bounds2D GetBounds() const override;
    void Draw(DrawContext& context) const override;
    /// The drawn quad in world space, counter-clockwise from the picture's bottom left.
    void WorldCorners(Vector2 (&corners)[4]) const;
};

}  // namespace engine
