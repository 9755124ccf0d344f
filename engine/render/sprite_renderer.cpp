/*
 * Places a sprite's rectangle in the world from its size and its transform's scale, rotation and
 * position. Draw hands the turned corners to the context as a quad, while GetBounds gives the
 * upright box around that same quad.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"

namespace engine {

void SpriteRenderer::WorldCorners(Vector2 (&corners)[4]) const {
    const Transform& t = transform();
    Vector3 scale = t.LossyScale();
    Vector2 centre = t.Position().XY();
    float rad = t.Rotation() * 0.017453292f;
    float c = std::cos(rad), s = std::sin(rad);
    float hx = 0.5f * size.x * scale.x, hy = 0.5f * size.y * scale.y;
    const float local[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i) {
        float x = local[i][0], y = local[i][1];
        corners[i] = centre + Vector2{x * c - y * s, x * s + y * c};
    }
}

Bounds2D SpriteRenderer::GetBounds() const {
    const Transform& t = transform();
    Vector3 scale = t.LossyScale();
    float rad = t.Rotation() * 0.017453292f;
    // Not turned (the usual case): the same 1 and 0 without the calls.
    float c = rad == 0 ? 1.0f : std::abs(std::cos(rad));
    float s = rad == 0 ? 0.0f : std::abs(std::sin(rad));
    // A negative scale mirrors the quad in WorldCorners, but here it would swap the box's minimum
    // and maximum, hence the absolute values.
    float hx = 0.5f * std::abs(size.x * scale.x), hy = 0.5f * std::abs(size.y * scale.y);
    // An unscaled 4x2 sprite turned by 90 degrees has hx = 2, hy = 1, c near 0 and s = 1, so half
    // is about (1, 2).
    Vector2 half{c * hx + s * hy, s * hx + c * hy};
    Vector2 centre = t.Position().XY();
    return {centre - half, centre + half};
}

void SpriteRenderer::Draw(DrawContext& context) const {
    if (!sprite || color.a <= 0) return;
    Vector2 corners[4];
    WorldCorners(corners);
    context.DrawQuad(sprite, corners, color);
}

}  // namespace engine
