/*
 * Answers closest-point, circle-cast and ray-cast questions about one Box2D fixture at a time, in
 * world space. Circle against circle is solved with a quadratic; other circle casts go through
 * Box2D's shape cast on a proxy without the contact skin. ClosestOnFixture is the base: circle
 * casts use it to find a starting overlap, to refine the hit and to fill in the surface point.
 * Directions must be unit vectors, since travelled lengths are read straight as distances.
 */
#include "engine/physics/detail/fixture_query.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>  // b2Distance, b2ShapeCast

namespace engine::detail {

namespace {

b2Vec2 B2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 V2(b2Vec2 v) {
    return {v.x, v.y};
}

// Box2D rounds polygons and edges by a small skin radius; dropping it makes gaps measure to the
// true outline. A circle keeps its radius, because its proxy is just the centre point.
b2DistanceProxy QueryProxy(const b2Fixture* f) {
    b2DistanceProxy p;
    p.Set(f->GetShape(), 0);
    if (f->GetType() != b2Shape::e_circle) p.m_radius = 0;
    return p;
}

/// Does the segment from `a` to `b` pass through the box?
bool SegmentTouchesBox(Vector2 a, Vector2 b, const b2AABB& box) {
    // Clips the range t0..t1 to each axis in turn; an empty range means a miss. From (0, 0) to (4,
    // 0) against x 1..2, y -1..1, x leaves 0.25..0.5; y has no movement and 0 lies within it.
    float t0 = 0;
    float t1 = 1;
    const float from[2] = {a.x, a.y};
    const float delta[2] = {b.x - a.x, b.y - a.y};
    const float lo[2] = {box.lowerBound.x, box.lowerBound.y};
    const float hi[2] = {box.upperBound.x, box.upperBound.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(delta[i]) < 1e-12f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        float ta = (lo[i] - from[i]) / delta[i];
        float tb = (hi[i] - from[i]) / delta[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

void Overlapped(Vector2 origin, Vector2 dir, const SurfacePoint& start, RaycastHit2D& hit) {
    hit.distance = 0;
    hit.centroid = origin;
    if (start.gap > 1e-6f) {
        hit.point = start.surface;
        hit.normal = (origin - start.surface).Normalized();
    } else {
        // The centre is on or inside the shape, so no outward direction can be taken from the
        // surface point.
        hit.point = origin;
        hit.normal = -dir;
    }
}

/// Circles are the common case (balls): solved exactly.
bool CastAgainstCircle(const b2Fixture* f, Vector2 origin, float radius, Vector2 dir,
                       float distance, RaycastHit2D& hit) {
    const auto* shape = static_cast<const b2CircleShape*>(f->GetShape());
    Vector2 centre = V2(b2Mul(f->GetBody()->GetTransform(), shape->m_p));
    float reach = shape->m_radius + radius;
    Vector2 m = origin - centre;
    // Solves |m + dir * t| = reach for t. With m = (-5, 0), dir = (1, 0) and reach 2: c = 21, b =
    // -5, disc = 4, and the earlier root is t = 5 - 2 = 3.
    float c = m.SqrMagnitude() - reach * reach;
    if (c <= 0) {
        Overlapped(origin, dir, ClosestOnFixture(f, origin), hit);
        return true;
    }
    float b = Vector2::Dot(m, dir);
    float disc = b * b - c;
    // A b of zero or more means the centre is not getting closer.
    if (b >= 0 || disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t > distance) return false;
    hit.distance = std::max(t, 0.0f);
    hit.centroid = origin + dir * hit.distance;
    Vector2 n = (hit.centroid - centre).Normalized();
    hit.normal = n;
    hit.point = centre + n * shape->m_radius;
    return true;
}

}  // namespace

SurfacePoint ClosestOnFixture(const b2Fixture* f, Vector2 point) {
    b2DistanceInput in;
    in.proxyA = QueryProxy(f);
    b2Vec2 origin(0, 0);
    in.proxyB.Set(&origin, 1, 0);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB = b2Transform(B2(point), b2Rot(0));
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    float r = in.proxyA.m_radius;
    Vector2 core = V2(out.pointA);
    if (out.distance > 1e-6f) {
        Vector2 dir = (point - core) / out.distance;
        return {core + dir * r, out.distance - r};
    }
    // The point is on or inside the core: a circle reports minus its radius, a polygon or edge
    // reports 0 however deep the point lies.
    return {core, -r};
}

bool CircleCastFixture(const b2Fixture* f, Vector2 origin, float radius, Vector2 dir,
                       float distance, RaycastHit2D& hit) {
    if (f->GetType() == b2Shape::e_circle) {
        return CastAgainstCircle(f, origin, radius, dir, distance, hit);
    }
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
    box.lowerBound -= b2Vec2(radius, radius);
    box.upperBound += b2Vec2(radius, radius);
    if (!SegmentTouchesBox(origin, origin + dir * distance, box)) return false;

    SurfacePoint start = ClosestOnFixture(f, origin);
    if (start.gap <= radius) {
        Overlapped(origin, dir, start, hit);  // b2ShapeCast would report no hit here
        return true;
    }
    if (distance <= 0) return false;
    b2ShapeCastInput in;
    in.proxyA = QueryProxy(f);
    b2Vec2 centre(0, 0);
    in.proxyB.Set(&centre, 1, radius);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB = b2Transform(B2(origin), b2Rot(0));
    in.translationB = B2(dir * distance);
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) return false;
    // b2ShapeCast stops within its tolerance of the touch (a little past it, with Box2D's
    // contact skin): step up to the exact touch from just before it.
    float t = std::max(0.0f, out.lambda * distance - 0.05f);
    float gap = ClosestOnFixture(f, origin + dir * t).gap - radius;
    // Stepping back 0.05 landed in an overlap, so the walk restarts from the origin, which is
    // known to be clear.
    if (gap <= 0) {
        t = 0;
        gap = start.gap - radius;
    }
    for (int i = 0; i < 32 && gap > 1e-5f && t <= distance; ++i) {
        t += gap;  // safe: the circle gets at most that much closer per unit moved
        gap = ClosestOnFixture(f, origin + dir * t).gap - radius;
    }
    // Also rejects a walk that used up its 32 steps and is still more than 0.001 clear of the
    // surface.
    if (t > distance || gap > 1e-3f) return false;
    hit.distance = t;
    hit.centroid = origin + dir * t;
    SurfacePoint at = ClosestOnFixture(f, hit.centroid);
    hit.point = at.surface;
    Vector2 n = (hit.centroid - at.surface).Normalized();
    hit.normal = n == Vector2{} ? -dir : n;
    return true;
}

bool RaycastFixture(const b2Fixture* f, Vector2 origin, Vector2 dir, float distance,
                    RaycastHit2D& hit) {
    // Edges contain no point, so a start inside is found for circles and polygons only.
    if (f->TestPoint(B2(origin))) {
        hit.distance = 0;
        hit.point = hit.centroid = origin;
        hit.normal = -dir;
        return true;
    }
    if (distance <= 0) return false;
    b2RayCastInput in;
    in.p1 = B2(origin);
    in.p2 = B2(origin + dir * distance);
    in.maxFraction = 1;
    b2RayCastOutput out;
    if (!f->RayCast(&out, in, 0)) return false;
    hit.distance = out.fraction * distance;
    hit.point = hit.centroid = origin + dir * hit.distance;
    hit.normal = V2(out.normal);
    return true;
}

}  // namespace engine::detail
