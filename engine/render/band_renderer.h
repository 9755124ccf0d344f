#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/draw_context.h"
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
    Sprite sprite;        // tiled along the band; empty for a plain fill
    bool closed = false;  // join the last point back to the first
    int samplesPerSegment = 24;

    void Clear() {
        points_.clear();
        ++revision_;
    }
    /// Inserts before `index`, clamped to [0, PointCount()] (past the end appends).
    void InsertPointAt(int index, BandPoint p);
    int PointCount() const { return static_cast<int>(points_.size()); }
    const std::vector<BandPoint>& Points() const { return points_; }
    /// The sampled centre line in world space (what is drawn).
    std::vector<Vector2> SampleCentreLine() const;
    /// The same, into caller storage, with the interpolated height of every sample.
    void SampleCentreLine(std::vector<Vector2>& out, std::vector<float>* heights) const;

    Bounds2D GetBounds() const override;
    void Draw(DrawContext& context) const override;

private:
    void RefreshLocalSamples() const;

    std::vector<BandPoint> points_;
    int revision_ = 0;  // bumped on every edit of the points
    // Local-space samples, rebuilt when the points or the sampling settings change.
    mutable std::vector<Vector2> localSamples_;
    mutable std::vector<float> localHeights_;
    mutable int sampledRevision_ = -1;
    mutable int sampledSegments_ = 0;
    mutable bool sampledClosed_ = false;
    // Reused by Draw so that a steady frame does not allocate.
    mutable std::vector<Vector2> worldSamples_;
    mutable std::vector<StripVertex> strip_;
};

}  // namespace engine
