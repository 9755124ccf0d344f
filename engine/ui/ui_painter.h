#pragma once

#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_node.h"

namespace engine {

class Canvas;

/// A part of a picture: u across, v up, both 0..1 over the whole picture.
struct UvRect {
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
    bool IsFull() const { return u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1; }
};

/// What graphics draw with: canvas-unit primitives mapped onto the world through the draw
/// context (so UI batches with everything else), clipped to the current node's mask and culled
/// outside the canvas.
class UiPainter {
public:
    UiPainter(DrawContext& context, const Canvas& canvas);

    DrawContext& context() const { return context_; }
    /// The node whose graphics are being drawn (its mask clips them).
    void SetNode(const UiNode& node) { node_ = &node; }

    Vector2 ToWorld(Vector2 canvasPoint) const {
        return origin_ + axisX_ * canvasPoint.x + axisY_ * canvasPoint.y;
    }
    /// World units per canvas unit.
    float WorldPerUnit() const { return worldPerUnit_; }
    /// Canvas units of one output pixel: the width of anti-aliased edges.
    float PixelInUnits() const { return pixelInUnits_; }
    /// Does a canvas-unit box touch the visible area (canvas and mask)?
    bool Visible(Vector2 min, Vector2 max) const;

    /// A picture, or a part of it, on a canvas-unit quad (corners counter-clockwise from the
    /// bottom left). Axis-aligned quads are clipped exactly, picture coordinates included.
    void Quad(const Sprite& sprite, const Vector2 (&corners)[4], UvRect uv, Color color);
    /// Triangles from `centre` to consecutive `rim` points, with picture coordinates (v up).
    void Fan(const Sprite& sprite, Vector2 centre, Vector2 centreUv, std::span<const Vector2> rim,
             std::span<const Vector2> rimUv, Color color);
    /// A plain convex shape given by its outline (canvas units, in order).
    void Polygon(std::span<const Vector2> outline, Color color);
    /// A plain closed band between two outlines of the same length; the colours blend across.
    void Ring(std::span<const Vector2> inner, std::span<const Vector2> outer, Color innerColor,
              Color outerColor);
    /// World text as the context draws it.
    void Text(const TextRun& run);

private:
    Vector2 Clamp(Vector2 p) const;
    /// One strip quad: triangles (l0, r0, r1) and (l0, r1, l1).
    void Piece(const Sprite& sprite, const StripVertex& l0, const StripVertex& r0,
               const StripVertex& l1, const StripVertex& r1);
    void Triangle(const Sprite& sprite, const StripVertex& apex, const StripVertex& a,
                  const StripVertex& b);
    const UiRect* Clip() const { return node_ && node_->clipped ? &node_->clip : nullptr; }

    DrawContext& context_;
    const UiNode* node_ = nullptr;
    UiRect canvasRect_;
    Vector2 origin_;
    Vector2 axisX_;
    Vector2 axisY_;
    float worldPerUnit_ = 1;
    float pixelInUnits_ = 1;
    // Storage reused between primitives.
    std::vector<StripVertex> strip_;
    std::vector<StripVertex> fan_;
    std::vector<StripVertex> ring_;
    std::vector<Vector2> closed_;
};

}  // namespace engine
