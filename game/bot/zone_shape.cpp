/*
 * Copies a collider's shapes into world space once, then answers inside, distance and touch
 * queries from the copy. The constructor sorts shapes into circles, closed outlines and open
 * lines, and grows one box around them. Touches rejects by that box first, then asks Distance,
 * which asks Contains before it measures rims and lines. Later moves of the collider do not reach
 * the copy.
 */
#include "game/bot/zone_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"

namespace game {

namespace {

// Squared distance from p to the nearest point of the segment; a segment of zero length counts as
// the point a.
float SegmentDistance2(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    engine::Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 > 0 ? std::clamp(engine::Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (a + ab * t - p).SqrMagnitude();
}

// Crossing count: also right for concave outlines.
bool InsideOutline(const std::vector<engine::Vector2>& o, engine::Vector2 p) {
    bool in = false;
    // j trails i and starts at the last point, so the closing side is tested too.
    for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
        engine::Vector2 a = o[i], b = o[j];
        // A point level with p counts as not above it, so a corner shared by two sides is counted
        // once. Level sides are skipped, which also keeps the divisor from being zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

}  // namespace

ZoneShape::ZoneShape(const engine::Collider2D& collider) {
    const engine::Transform& t = collider.transform();
    engine::Vector2 position = t.Position().XY();
    engine::Vector3 scale = t.LossyScale();
    float r = t.Rotation() * engine::Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    engine::Vector2 offset = collider.offset();
    auto place = [&](engine::Vector2 local) {
        // Offset comes before scale, and both before rotation: local 0.5 with offset 1 and scale 2
        // gives 3, which is then turned and moved.
        float x = (local.x + offset.x) * scale.x;
        float y = (local.y + offset.y) * scale.y;
        return engine::Vector2{position.x + x * c - y * s, position.y + x * s + y * c};
    };
    // A circle stays a circle under uneven scale and takes the larger axis: scale (2, -3)
    // multiplies the radius by 3.
    float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    auto grow = [this](engine::Vector2 lo, engine::Vector2 hi) {
        // The first shape sets the box outright; merging it would mix in the starting corners,
        // which belong to no shape.
        if (empty_) {
            min_ = lo;
            max_ = hi;
            empty_ = false;
            return;
        }
        min_ = {std::min(min_.x, lo.x), std::min(min_.y, lo.y)};
        max_ = {std::max(max_.x, hi.x), std::max(max_.y, hi.y)};
    };
    for (const engine::Collider2D::Shape& shape : collider.LocalShapes()) {
        std::vector<engine::Vector2> world;
        world.reserve(shape.points.size());
        for (engine::Vector2 p : shape.points)
            world.push_back(place(p));
        switch (shape.kind) {
            case engine::Collider2D::Shape::Kind::Circle: {
                float radius = shape.radius * radiusScale;
                if (world.empty() || !(radius > 0) || !std::isfinite(radius)) break;
                circles_.push_back({world[0], radius});
                grow(world[0] - engine::Vector2{radius, radius},
                     world[0] + engine::Vector2{radius, radius});
                break;
            }
            case engine::Collider2D::Shape::Kind::Polygon:
            case engine::Collider2D::Shape::Kind::Edge:
                // A single point makes no line and is dropped. A polygon of two points is kept
                // among the edges, so it has a distance but no inside.
                if (world.size() < 2) break;
                for (engine::Vector2 p : world)
                    grow(p, p);
                (shape.kind == engine::Collider2D::Shape::Kind::Polygon && world.size() >= 3
                     ? polygons_
                     : edges_)
                    .push_back(std::move(world));
                break;
        }
    }
}

bool ZoneShape::Contains(engine::Vector2 p) const {
    if (empty_ || p.x < min_.x || p.y < min_.y || p.x > max_.x || p.y > max_.y) return false;
    for (const Circle& c : circles_)
        if ((p - c.centre).SqrMagnitude() <= c.radius * c.radius) return true;
    for (const auto& o : polygons_)
        if (InsideOutline(o, p)) return true;
    return false;
}

float ZoneShape::Distance(engine::Vector2 p) const {
    if (Contains(p)) return 0;
    float best = std::numeric_limits<float>::max();
    for (const Circle& c : circles_)
        best = std::min(best, std::max(0.0f, engine::Vector2::Distance(p, c.centre) - c.radius));
    // Circle distances are plain and segment distances squared, so the best is squared before they
    // are compared: a circle 3 away becomes 9 and loses to a segment at 4, giving 2. The starting
    // maximum is left alone because its square would overflow.
    float best2 = best < std::numeric_limits<float>::max() ? best * best : best;
    for (const auto& o : polygons_)
        for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
            best2 = std::min(best2, SegmentDistance2(p, o[j], o[i]));
    for (const auto& e : edges_)
        for (std::size_t i = 1; i < e.size(); ++i)
            best2 = std::min(best2, SegmentDistance2(p, e[i - 1], e[i]));
    return std::sqrt(best2);
}

bool ZoneShape::Touches(engine::Vector2 p, float radius) const {
    if (empty_ || p.x < min_.x - radius || p.y < min_.y - radius || p.x > max_.x + radius ||
        p.y > max_.y + radius)
        return false;
    // The comparison is strict: a circle whose rim just meets the shape does not touch it, and a
    // radius of 0 touches nothing, even inside.
    return Distance(p) < radius;
}

}  // namespace game
