#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// One control point of a band spline (local to the band's object).
struct BandPoint {
    Vector2 position;
    Vector2 leftTangent;   // offset of the incoming handle
    Vector2 rightTangent;  // offset of the outgoing handle
    float height = 1;      // band width multiplier at this point
};

/// Draws a textured band along a cubic spline through its points, `width` × point height
/// wide, with optional edge colour.
class BandRenderer : public Renderer {
public:
    Color color = Color::White();
    Color edgeColor = Color::Clear();  // drawn as a rim on both sides when not clear
    float width = 0.6f;                // world units at height 1
    float edgeWidth = 0.06f;
    Sprite sprite;          // tiled along the band; empty for a plain fill
    bool closed = false;    // join the last point back to the first
    int samplesPerSegment = 24;

    void Clear() { points_.clear(); }
    void InsertPointAt(int index, BandPoint p);
    int PointCount() const { return static_cast<int>(points_.size()); }
    const std::vector<BandPoint>& Points() const { return points_; }
    /// The sampled centre line in world space (what is drawn).
    std::vector<Vector2> SampleCentreLine() const;

    Bounds2D GetBounds() const override;

private:
    std::vector<BandPoint> points_;
};

}  // namespace engine
