/*
 * Builds one continuous strip along a polyline, with width and colour varying by the fraction of
 * its length. Drawing converts the positions to world space, drops repeated points, accumulates
 * distances, then emits the start cap, the line's stations and the end cap in that order, because
 * consecutive pairs form quads. Length, bounds and drawing share the points_ scratch buffer, and
 * each refills it before use.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
constexpr float kSamePoint = 1e-6f;  // closer points are one station (no direction between)
}

void LineRenderer::SetWidth(float start, float end) {
    widthCurve = AnimationCurve::Linear(0, start, 1, end);
    // The multiplier would scale the new curve, so it is reset to make the given widths exact.
    widthMultiplier = 1;
}

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // An index out of range yields a default-constructed vector.
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::WorldPoints(std::vector<Vector2>& out) const {
    out.resize(positions_.size());
    const Transform& t = transform();
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        out[i] = useWorldSpace ? positions_[i].XY() : t.TransformPoint(positions_[i]).XY();
    }
}

float LineRenderer::Length() const {
    WorldPoints(points_);
    float length = 0;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        length += Vector2::Distance(points_[i - 1], points_[i]);
    }
    return length;
}

Bounds2D LineRenderer::GetBounds() const {
    WorldPoints(points_);
    if (points_.empty()) {
        Vector2 origin = transform().Position().XY();
        return {origin, origin};
    }
    // Round caps reach half the width past the ends, as the sides do across.
    float half = 0;
    // Length() refills points_ with the same world points, so the loops here can go on using them.
    float length = Length();
    float along = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) along += Vector2::Distance(points_[i - 1], points_[i]);
        float f = length > 0 ? along / length : 0;
        half = std::max(half, 0.5f * std::abs(WidthAt(f)));
    }
    Bounds2D b{points_[0], points_[0]};
    for (Vector2 p : points_) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    b.min -= Vector2{half, half};
    b.max += Vector2{half, half};
    return b;
}

void LineRenderer::AppendCap(Vector2 centre, Vector2 forward, Vector2 left, float half, float u,
                             float uPerUnit, Color color, bool reversed) const {
    // The cap's outline is the half circle from the left edge round to the right edge through
    // numCapVertices points between them. Station j pairs arc point j (left side) with arc
    // point N+1-j (right side), so every station is a chord across the cap.
    int n = numCapVertices;
    // With n = 3 the step is 45 degrees and there are two stations: 45 paired with 135, then 90
    // with itself, the tip. With n = 2 the one station pairs 60 with 120.
    int stations = (n + 1) / 2;
    float step = Mathf::Pi / static_cast<float>(n + 1);
    float direction = reversed ? -1.0f : 1.0f;
    for (int k = 1; k <= stations; ++k) {
        // Reversed, j counts down from the tip to the station nearest the line.
        int j = reversed ? stations + 1 - k : k;
        float a = step * static_cast<float>(j);
        float b = step * static_cast<float>(n + 1 - j);
        Vector2 l = centre + left * (half * std::cos(a)) + forward * (half * std::sin(a));
        Vector2 r = centre + left * (half * std::cos(b)) + forward * (half * std::sin(b));
        // sin(a) equals sin(b), so both ends of a chord share one u. It runs backwards from the
        // line's start in the reversed cap and onwards in the other.
        float uu = u + direction * half * std::sin(a) * uPerUnit;
        // v follows the position across the line: 0 at the left edge, 0.5 at the tip and 1 at the
        // right edge, which meets the line's own stations without a jump.
        strip_.push_back({l, uu, 0.5f * (1 - std::cos(a)), color});
        strip_.push_back({r, uu, 0.5f * (1 - std::cos(b)), color});
    }
}

void LineRenderer::Draw(DrawContext& context) const {
    if (startColor.a <= 0 && endColor.a <= 0) return;
    WorldPoints(points_);
    if (points_.empty()) return;
    // Drop repeated points: they have no direction.
    std::size_t m = 1;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        // Compared with the last point kept, not the previous input point, so a series of tiny
        // steps still yields a point once they add up. The kept points are compacted in place at
        // the front.
        if (Vector2::Distance(points_[i], points_[m - 1]) > kSamePoint) points_[m++] = points_[i];
    }
    points_.resize(m);
    bool caps = numCapVertices > 0;
    if (m < 2 && !caps) return;  // a point without caps has no area

    along_.resize(m);
    along_[0] = 0;
    for (std::size_t i = 1; i < m; ++i) {
        along_[i] = along_[i - 1] + Vector2::Distance(points_[i - 1], points_[i]);
    }
    // Taken from along_ because Length() would refill points_ and bring the dropped points back.
    float length = along_[m - 1];
    // A tile length of 2 gives 0.5, so a line of 6 units shows three pictures; a tile length of 0
    // gives 1/6, so u runs from 0 to 1.
    float uPerUnit = tileLength > 0 ? 1 / tileLength : (length > 0 ? 1 / length : 0);

    auto directionAt = [&](std::size_t i) {
        // A single point has no direction; the x axis lets its two caps form a dot.
        if (m < 2) return Vector2{1, 0};
        Vector2 prev = points_[i > 0 ? i - 1 : i];
        Vector2 next = points_[i + 1 < m ? i + 1 : i];
        // Inner points use the direction between both neighbours, end points that of their one
        // segment. If the line doubles back and the neighbours coincide, the direction from first
        // to last point is used.
        Vector2 d = (next - prev).Normalized();
        return d == Vector2{} ? (points_[m - 1] - points_[0]).Normalized() : d;
    };
    auto leftOf = [](Vector2 d) { return Vector2{-d.y, d.x}; };
    auto fraction = [&](std::size_t i) { return length > 0 ? along_[i] / length : 0.0f; };
    auto colorAt = [&](std::size_t i) { return Color::Lerp(startColor, endColor, fraction(i)); };

    strip_.clear();
    if (caps) {
        Vector2 d = directionAt(0);
        // The cap bulges backwards but keeps the line's own left normal, so its left and right
        // edges join the first station without crossing.
        AppendCap(points_[0], -d, leftOf(d), 0.5f * std::abs(WidthAt(0)), textureOffset, uPerUnit,
                  colorAt(0), true);
    }
    for (std::size_t i = 0; i < m; ++i) {
        float half = 0.5f * std::abs(WidthAt(fraction(i)));
        Vector2 left = leftOf(directionAt(i));
        float u = along_[i] * uPerUnit + textureOffset;
        Color c = colorAt(i);
        strip_.push_back({points_[i] + left * half, u, 0, c});
        strip_.push_back({points_[i] - left * half, u, 1, c});
    }
    if (caps) {
        Vector2 d = directionAt(m - 1);
        AppendCap(points_[m - 1], d, leftOf(d), 0.5f * std::abs(WidthAt(1)),
                  length * uPerUnit + textureOffset, uPerUnit, colorAt(m - 1), false);
    }
    context.DrawStrip(sprite, strip_);
}

}  // namespace engine
