/*
 * Turns collider shapes into circles, segments and convex polygons that Box2D can take, and
 * answers point and bounds queries on those pieces. BuildPieces maps each shape's points through a
 * Pose2D; polygon outlines are then cleaned, turned counter-clockwise and, if concave or too
 * large, cut into triangles. Degenerate input yields fewer pieces or none rather than an error.
 * The queries rely on that counter-clockwise order and work in the same space as the pose's
 * output.
 */
#include "engine/physics/detail/shape_piece.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine::detail {

namespace {

constexpr float kMinArea = 1e-5f;  // Box2D asserts on polygons with (near) zero area

// Positive when b points counter-clockwise of a; the turn and side tests below all rest on this
// sign.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones. The square
// (0,0), (1,0), (1,1), (0,1) gives 1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

/// Drops repeated points (the closing one included) and collinear middle points.
std::vector<Vector2> CleanOutline(std::vector<Vector2> p) {
    std::vector<Vector2> welded;
    for (Vector2 v : p) {
        if (welded.empty() || Vector2::Distance(welded.back(), v) >= kWeldDistance) {
            welded.push_back(v);
        }
    }
    // The first point stays and the tail is trimmed, repeatedly, since dropping one point can
    // expose another that is also too close.
    while (welded.size() > 1 && Vector2::Distance(welded.front(), welded.back()) < kWeldDistance) {
        welded.pop_back();
    }
    bool removed = true;
    while (removed && welded.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < welded.size(); ++i) {
            Vector2 a = welded[(i + welded.size() - 1) % welded.size()];
            Vector2 b = welded[i];
            Vector2 c = welded[(i + 1) % welded.size()];
            // The cross product is twice the area of triangle a, b, c, so (0,0), (1,0), (2,0)
            // gives 0 and the middle point goes. The scan then restarts, because the neighbours'
            // corners have changed. An outline that is all one line shrinks to two points, which
            // AddPolygon rejects.
            if (std::fabs(Cross(b - a, c - b)) < kMinArea) {
                welded.erase(welded.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                break;
            }
        }
    }
    return welded;
}

bool IsConvexCcw(const std::vector<Vector2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i];
        Vector2 b = p[(i + 1) % p.size()];
        Vector2 c = p[(i + 2) % p.size()];
        // A straight corner fails as well as a right turn.
        if (Cross(b - a, c - b) <= 0) return false;
    }
    return true;
}

void PushPolygon(const std::vector<Vector2>& p, std::vector<ShapePiece>& out) {
    if (p.size() < 3 || p.size() > static_cast<std::size_t>(ShapePiece::kMaxVertices)) return;
    // The area is signed, so a clockwise polygon is dropped here along with slivers.
    if (SignedArea(p) < kMinArea) return;
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Polygon;
    piece.count = static_cast<int>(p.size());
    std::copy(p.begin(), p.end(), piece.v.begin());
    out.push_back(piece);
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Needs a counter-clockwise triangle. Points on an edge count as inside, so an outline vertex
    // touching a candidate ear blocks it.
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

/// Ear clipping of a simple counter-clockwise outline into triangles.
void Triangulate(std::vector<Vector2> p, std::vector<ShapePiece>& out) {
    // Each pass cuts off one corner, so an outline of 5 points takes two passes and leaves a final
    // triangle: three in all.
    while (p.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < p.size() && !clipped; ++i) {
            std::size_t ia = (i + p.size() - 1) % p.size();
            std::size_t ic = (i + 1) % p.size();
            Vector2 a = p[ia], b = p[i], c = p[ic];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
            bool empty = true;
            for (std::size_t j = 0; j < p.size() && empty; ++j) {
                // The ear's own corners lie on its boundary and would always count as inside.
                if (j == ia || j == i || j == ic) continue;
                if (PointInTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            PushPolygon({a, b, c}, out);
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return;  // self-crossing outline: keep what was clipped
    }
    PushPolygon(p, out);
}

void AddPolygon(std::vector<Vector2> outline, std::vector<ShapePiece>& out) {
    outline = CleanOutline(std::move(outline));
    if (outline.size() < 3) return;
    // A mirroring scale flips the winding: with scale.x = -1 a counter-clockwise unit square
    // arrives here with area -1.
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    if (outline.size() <= static_cast<std::size_t>(ShapePiece::kMaxVertices) &&
        IsConvexCcw(outline)) {
        PushPolygon(outline, out);
    } else {
        Triangulate(std::move(outline), out);
    }
}

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // Clamping keeps the result on the segment: for a = (0,0), b = (4,0), p = (5,3), t is 20 / 16
    // = 1.25, cut to 1, giving (4,0). A zero-length segment yields a instead of dividing by zero.
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0;
    return a + ab * t;
}

}  // namespace

Pose2D Pose2D::Of(const Transform& t) {
    return {t.Position().XY(), t.Rotation(), t.LossyScale()};
}

// Scales, then rotates, then translates. With position (1,0), rotation 90 and scale (2,1), the
// local point (1,0) becomes (2,0), then (0,2), then (1,2).
Vector2 Pose2D::Apply(Vector2 local) const {
    float r = rotation * Mathf::Deg2Rad;
    float c = std::cos(r);
    float s = std::sin(r);
    float x = local.x * scale.x;
    float y = local.y * scale.y;
    return {position.x + x * c - y * s, position.y + x * s + y * c};
}

void BuildPieces(const std::vector<Collider2D::Shape>& shapes, Vector2 offset, const Pose2D& pose,
                 std::vector<ShapePiece>& out) {
    // A circle stays a circle under uneven scale by taking the larger axis: scale (2,-3) turns
    // radius 0.5 into 1.5.
    float radiusScale = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    for (const auto& s : shapes) {
        std::vector<Vector2> world;
        world.reserve(s.points.size());
        for (Vector2 p : s.points)
            world.push_back(pose.Apply(p + offset));
        switch (s.kind) {
            case Collider2D::Shape::Kind::Circle: {
                float r = s.radius * radiusScale;
                // Written as !(r > 0) so that NaN is rejected too.
                if (world.empty() || !(r > 0) || !std::isfinite(r)) break;
                ShapePiece piece;
                piece.kind = ShapePiece::Kind::Circle;
                piece.v[0] = world[0];
                piece.count = 1;
                piece.radius = r;
                out.push_back(piece);
                break;
            }
            case Collider2D::Shape::Kind::Polygon:
                AddPolygon(std::move(world), out);
                break;
            case Collider2D::Shape::Kind::Edge: {
                // Segments shorter than the weld distance would give Box2D a zero normal.
                Vector2 last;
                bool haveLast = false;
                for (Vector2 p : world) {
                    // A skipped point does not become `last`, so short steps add up until they
                    // reach the weld distance and no gap opens in the chain.
                    if (haveLast && Vector2::Distance(last, p) < kWeldDistance) continue;
                    if (haveLast) {
                        ShapePiece piece;
                        piece.kind = ShapePiece::Kind::Segment;
                        piece.v[0] = last;
                        piece.v[1] = p;
                        piece.count = 2;
                        out.push_back(piece);
                    }
                    last = p;
                    haveLast = true;
                }
                break;
            }
        }
    }
}

// The boundary counts as inside. A segment has no interior, so it never contains a point.
bool PieceContains(const ShapePiece& piece, Vector2 p) {
    switch (piece.kind) {
        case ShapePiece::Kind::Circle:
            return (p - piece.v[0]).Magnitude() <= piece.radius;
        case ShapePiece::Kind::Segment:
            return false;
        case ShapePiece::Kind::Polygon:
            for (int i = 0; i < piece.count; ++i) {
                Vector2 a = piece.v[static_cast<std::size_t>(i)];
                Vector2 b = piece.v[static_cast<std::size_t>((i + 1) % piece.count)];
                if (Cross(b - a, p - a) < 0) return false;
            }
            return true;
    }
    return false;
}

Vector2 ClosestPointOnPiece(const ShapePiece& piece, Vector2 p, bool& inside) {
    inside = false;
    switch (piece.kind) {
        case ShapePiece::Kind::Circle: {
            Vector2 d = p - piece.v[0];
            float len = d.Magnitude();
            if (len <= piece.radius) {
                inside = true;
                return p;
            }
            // Here len exceeds the radius, so it is not zero for pieces from BuildPieces. Radius 2
            // at the origin and p = (6,8) give len 10 and the point (1.2,1.6).
            return piece.v[0] + d * (piece.radius / len);
        }
        case ShapePiece::Kind::Segment:
            return ClosestOnSegment(piece.v[0], piece.v[1], p);
        case ShapePiece::Kind::Polygon: {
            if (PieceContains(piece, p)) {
                inside = true;
                return p;
            }
            Vector2 best;
            // Negative means no edge has been measured yet; squared distances are never below
            // zero.
            float bestD = -1;
            for (int i = 0; i < piece.count; ++i) {
                Vector2 a = piece.v[static_cast<std::size_t>(i)];
                Vector2 b = piece.v[static_cast<std::size_t>((i + 1) % piece.count)];
                Vector2 c = ClosestOnSegment(a, b, p);
                float d = (c - p).SqrMagnitude();
                if (bestD < 0 || d < bestD) {
                    bestD = d;
                    best = c;
                }
            }
            return best;
        }
    }
    return p;
}

// Grows `box` across calls. The caller sets `empty` to true before the first piece; the first
// extent then replaces whatever `box` held, and later ones widen it.
void AddToBounds(const ShapePiece& piece, Bounds2D& box, bool& empty) {
    auto add = [&](Vector2 lo, Vector2 hi) {
        if (empty) {
            box = {lo, hi};
            empty = false;
            return;
        }
        box.min = {std::min(box.min.x, lo.x), std::min(box.min.y, lo.y)};
        box.max = {std::max(box.max.x, hi.x), std::max(box.max.y, hi.y)};
    };
    if (piece.kind == ShapePiece::Kind::Circle) {
        Vector2 r{piece.radius, piece.radius};
        add(piece.v[0] - r, piece.v[0] + r);
        return;
    }
    for (int i = 0; i < piece.count; ++i) {
        add(piece.v[static_cast<std::size_t>(i)], piece.v[static_cast<std::size_t>(i)]);
    }
}

}  // namespace engine::detail
