#pragma once

#include <span>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// Draws a polyline through its positions as one strip: width from a curve over the line's
/// length, colour blended from start to end, optional round caps, and a picture either tiled
/// along the line (scrollable through textureOffset) or stretched over it once.
class LineRenderer : public Renderer {
public:
    /// Tiled along the line; empty for a plain fill.
    Sprite sprite;
    /// World units one picture covers along the line; 0 or less stretches one picture over
    /// the whole line.
    float tileLength = 1;
    /// Added to the texture coordinate along the line, in pictures (1 = one whole picture);
    /// animate it to scroll the picture.
    float textureOffset = 0;
    /// Width over the line: x runs from 0 (first position) to 1 (last), by length.
    AnimationCurve widthCurve = AnimationCurve::Constant(0, 1, 1);
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// Extra vertices of each round end cap; 0 ends the line square at its ends.
    int numCapVertices = 0;
    /// true: positions are world points; false: local to this object's transform.
    bool useWorldSpace = true;

    /// A straight width from `start` at the first position to `end` at the last.
    void SetWidth(float start, float end);
    float startWidth() const { return widthCurve.Evaluate(0) * widthMultiplier; }
    float endWidth() const { return widthCurve.Evaluate(1) * widthMultiplier; }
    /// Width at a fraction of the length.
    float WidthAt(float fraction) const { return widthCurve.Evaluate(fraction) * widthMultiplier; }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    /// Ignored outside [0, positionCount()).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& Positions() const { return positions_; }

    /// The positions as world points, into caller storage.
    void WorldPoints(std::vector<Vector2>& out) const;
    /// World length of the polyline.
    float Length() const;

    Bounds2D GetBounds() const override;
    void Draw(DrawContext& context) const override;

private:
    // Appends the stations of one round cap at `centre`, bulging towards `forward`, with
    // `left` the line's left normal there. The start cap is `reversed`: its stations come tip
    // first so that the strip runs on into the line.
    void AppendCap(Vector2 centre, Vector2 forward, Vector2 left, float half, float u,
                   float uPerUnit, Color color, bool reversed) const;

    std::vector<Vector3> positions_;
    // Reused by Draw so that a steady frame does not allocate.
    mutable std::vector<Vector2> points_;
    mutable std::vector<float> along_;
    mutable std::vector<StripVertex> strip_;
};

}  // namespace engine
