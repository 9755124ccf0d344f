/*
 * Turns control points into strips of textured or plain quads. Local-space samples of the cubic
 * curve and its heights are cached and rebuilt when the points or the sampling settings change;
 * world positions are derived from them on each call, so moving the object leaves the cache valid.
 * Bounds and drawing both start from the world samples and use the same half-width formula.
 * Drawing stacks its layers in order, fill, rim, then outer fade, and refills one strip buffer for
 * each.
 */
#include "engine/render/band_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

namespace {

// Cubic Bernstein form: the weights sum to 1, t = 0 gives p0 and t = 1 gives p3. At t = 0.5 the
// weights are 1/8, 3/8, 3/8 and 1/8.
Vector2 Bezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

void BandRenderer::InsertPointAt(int index, BandPoint p) {
    int i = std::clamp(index, 0, PointCount());
    points_.insert(points_.begin() + i, p);
    // The bump marks the cached samples as stale; an edit of the points without it would keep the
    // old curve.
    ++revision_;
}

void BandRenderer::RefreshLocalSamples() const {
    int perSegment = std::max(1, samplesPerSegment);
    // samplesPerSegment and closed are public fields that change without a revision bump, so they
    // are compared by value. The first call rebuilds because sampledRevision_ starts at -1 and
    // revision_ at 0.
    if (sampledRevision_ == revision_ && sampledSegments_ == perSegment &&
        sampledClosed_ == closed) {
        return;
    }
    sampledRevision_ = revision_;
    sampledSegments_ = perSegment;
    sampledClosed_ = closed;
    localSamples_.clear();
    localHeights_.clear();
    int n = PointCount();
    if (n == 0) return;
    // Three points at 24 samples per segment give 2 segments and 49 samples when open, 3 segments
    // and 73 samples when closed. A single point has no segment and yields just its own sample.
    int segments = n - 1 + (closed && n >= 2 ? 1 : 0);
    for (int i = 0; i < segments; ++i) {
        const BandPoint& a = points_[static_cast<std::size_t>(i)];
        const BandPoint& b = points_[static_cast<std::size_t>((i + 1) % n)];
        Vector2 p1 = a.position + a.rightTangent, p2 = b.position + b.leftTangent;
        // t stops short of 1 because a segment's end is the next one's start; including it would
        // duplicate the sample at each joint.
        for (int k = 0; k < perSegment; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(perSegment);
            localSamples_.push_back(Bezier(a.position, p1, p2, b.position, t));
            localHeights_.push_back(a.height + (b.height - a.height) * t);
        }
    }
    // The end of the last segment: the last point, or the first again when closed.
    const BandPoint& last = points_[static_cast<std::size_t>(segments == n ? 0 : n - 1)];
    localSamples_.push_back(last.position);
    localHeights_.push_back(last.height);
}

void BandRenderer::SampleCentreLine(std::vector<Vector2>& out, std::vector<float>* heights) const {
    RefreshLocalSamples();
    const Transform& t = transform();
    out.resize(localSamples_.size());
    for (std::size_t i = 0; i < localSamples_.size(); ++i) {
        out[i] = t.TransformPoint(Vector3(localSamples_[i])).XY();
    }
    if (heights) *heights = localHeights_;
}

std::vector<Vector2> BandRenderer::SampleCentreLine() const {
    std::vector<Vector2> out;
    SampleCentreLine(out, nullptr);
    return out;
}

Bounds2D BandRenderer::GetBounds() const {
    // This also refreshes localHeights_, so index i means the same sample in both vectors below.
    SampleCentreLine(worldSamples_, nullptr);
    Vector2 origin = transform().Position().XY();
    if (worldSamples_.empty()) return {origin, origin};
    Vector3 scale = transform().LossyScale();
    float widthScale = 0.5f * (std::abs(scale.x) + std::abs(scale.y));
    Bounds2D b{worldSamples_[0], worldSamples_[0]};
    for (std::size_t i = 0; i < worldSamples_.size(); ++i) {
        // Added on both axes, so the box covers the band whichever way its normal points. Width
        // 0.6, height 2 and scale 1 give 0.6.
        float half = 0.5f * std::abs(width * localHeights_[i]) * widthScale;
        Vector2 p = worldSamples_[i];
        b.min = {std::min(b.min.x, p.x - half), std::min(b.min.y, p.y - half)};
        b.max = {std::max(b.max.x, p.x + half), std::max(b.max.y, p.y + half)};
    }
    return b;
}

void BandRenderer::Draw(DrawContext& context) const {
    if (color.a <= 0 && edgeColor.a <= 0) return;
    SampleCentreLine(worldSamples_, nullptr);
    const std::vector<Vector2>& s = worldSamples_;
    std::size_t n = s.size();
    if (n < 2) return;
    Vector3 scale = transform().LossyScale();
    float widthScale = 0.5f * (std::abs(scale.x) + std::abs(scale.y));
    bool loop = closed && PointCount() >= 2;  // the last sample repeats the first
    // World length of one picture along the band, which keeps its proportions at height 1: width
    // 0.6 and aspect 2 give 1.2 units. The floor keeps along / tile finite at zero width.
    float tile = std::max(1e-4f, std::abs(width) * widthScale * context.Aspect(sprite));
    float feather = 1.0f / std::max(context.PixelsPerUnit(), 1e-3f);  // one output pixel

    // Normals from the neighbours on both sides; a loop wraps around its seam.
    strip_.resize(2 * n);
    auto normalAt = [&](std::size_t i) {
        // In a loop the first and last samples coincide and both use s[n - 2] and s[1], so their
        // normals match and the seam closes.
        Vector2 prev = i > 0 ? s[i - 1] : (loop ? s[n - 2] : s[i]);
        Vector2 next = i + 1 < n ? s[i + 1] : (loop ? s[1] : s[i]);
        Vector2 d = (next - prev).Normalized();
        // Coinciding neighbours give no direction; the end-to-end direction stands in, then the x
        // axis if that is zero too.
        if (d == Vector2{}) d = (s[n - 1] - s[0]).Normalized();
        if (d == Vector2{}) d = {1, 0};
        return Vector2{-d.y, d.x};
    };
    // One strip between two offsets from the centre line (positive is the left side).
    auto layer = [&](const Sprite& picture, auto inner, auto outer, Color innerColor,
                     Color outerColor) {
        float along = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0) along += Vector2::Distance(s[i - 1], s[i]);
            Vector2 nrm = normalAt(i);
            float half = 0.5f * std::abs(width * localHeights_[i]) * widthScale;
            float a = outer(half), b = inner(half);
            strip_[2 * i] = {s[i] + nrm * a, along / tile, 0, outerColor};
            strip_[2 * i + 1] = {s[i] + nrm * b, along / tile, 1, innerColor};
        }
        context.DrawStrip(picture, strip_);
    };

    if (color.a > 0) {
        layer(
            sprite, [](float h) { return -h; }, [](float h) { return h; }, color, color);
    }
    bool rim = edgeColor.a > 0 && edgeWidth > 0;
    if (rim) {
        // The rim is capped at the half width so that it stops at the centre line of a thin band.
        // A half width of 0.3 with a rim of 0.06 covers 0.24 to 0.3; a half width of 0.04 is
        // covered whole.
        auto ew = [&](float h) { return std::min(edgeWidth * widthScale, h); };
        layer(
            Sprite(), [&](float h) { return h - ew(h); }, [](float h) { return h; }, edgeColor,
            edgeColor);
        layer(
            Sprite(), [](float h) { return -h; }, [&](float h) { return -h + ew(h); }, edgeColor,
            edgeColor);
    }
    // A one-pixel fade outside a plain edge stands in for anti-aliasing.
    if (rim || !sprite) {
        // The fade continues the outermost colour. A textured band without a rim does not get one.
        Color edge = rim ? edgeColor : color;
        layer(
            Sprite(), [](float h) { return h; }, [&](float h) { return h + feather; }, edge,
            edge.WithAlpha(0));
        layer(
            Sprite(), [&](float h) { return -h - feather; }, [](float h) { return -h; },
            edge.WithAlpha(0), edge);
    }
}

}  // namespace engine
