/*
 * Evaluates and measures Bezier paths, and finds the point at a fraction of a path's length.
 * Anchor positions and handles become a world-space Segment, which evaluates a point or sums
 * chords. Sampling picks the segment through running totals of the shares, then evaluates it at a
 * local parameter. Lengths and shares stay until SetDirty(), whereas a kept segment is compared
 * with its anchors when a sampling call turns to it, so moving an anchor changes the sampled
 * points but not the measured shares.
 */
#include "engine/math/bezier_curve.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/bezier_point.h"
#include "engine/math/float_bits.h"

namespace engine {

namespace {
// An exact test, so a handle of 0.0001 still counts as one and raises the degree.
bool IsZero(Vector3 v) {
    return v == Vector3::Zero();
}
}  // namespace

// Segment evaluation -----------------------------------------------------------------------

Vector3 BezierCurve::GetCubicCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t) {
    float mt = 1 - t;
    float mt2 = mt * mt;
    float t2 = t * t;
    // The weights are the cubic Bernstein polynomials and sum to 1: at t = 0.5 they are 1/8, 3/8,
    // 3/8 and 1/8.
    return p1 * (mt2 * mt) + p2 * (3 * mt2 * t) + p3 * (3 * mt * t2) + p4 * (t2 * t);
}

Vector3 BezierCurve::GetQuadraticCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float mt = 1 - t;
    return p1 * (mt * mt) + p2 * (2 * mt * t) + p3 * (t * t);
}

Vector3 BezierCurve::GetLinearPoint(Vector3 p1, Vector3 p2, float t) {
    return p1 + (p2 - p1) * t;
}

// The handles are added to the world positions as they are, so turning or scaling an anchor's own
// object does not bend the segment.
BezierCurve::Segment BezierCurve::MakeSegment(const BezierPoint& p1, const BezierPoint& p2) {
    Segment s;
    s.start = p1.position();
    s.end = p2.position();
    bool out = !IsZero(p1.handle2);
    bool in = !IsZero(p2.handle1);
    if (out) s.startHandle = s.start + p1.handle2;
    if (in) s.endHandle = s.end + p2.handle1;
    // A quadratic keeps its one control point in startHandle.
    if (in && !out) s.startHandle = s.endHandle;
    // With p2.handle1 set and p1.handle2 zero, the degree is 2 and the control point is p2's
    // position plus handle1.
    s.degree = out && in ? 3 : (out || in ? 2 : 1);
    return s;
}

Vector3 BezierCurve::Segment::Evaluate(float t) const {
    switch (degree) {
        case 3:
            return GetCubicCurvePoint(start, startHandle, endHandle, end, t);
        case 2:
            return GetQuadraticCurvePoint(start, startHandle, end, t);
        default:
            return GetLinearPoint(start, end, t);
    }
}

float BezierCurve::Segment::Length(int chords) const {
    // A count of 0 or less becomes one chord, the straight distance from start to end. More chords
    // follow a curve more closely, approaching its length from below.
    chords = std::max(chords, 1);
    float total = 0;
    Vector3 last = start;
    for (int i = 1; i <= chords; ++i) {
        Vector3 current = Evaluate(static_cast<float>(i) / static_cast<float>(chords));
        total += (current - last).Magnitude();
        last = current;
    }
    return total;
}

Vector3 BezierCurve::GetPoint(const BezierPoint& p1, const BezierPoint& p2, float t) {
    return MakeSegment(p1, p2).Evaluate(t);
}

float BezierCurve::ApproximateLength(const BezierPoint& p1, const BezierPoint& p2, int resolution) {
    return MakeSegment(p1, p2).Length(resolution);
}

// Anchors ----------------------------------------------------------------------------------

void BezierCurve::SetClose(bool value) {
    if (close_ == value) return;
    close_ = value;
    SetDirty();
}

void BezierCurve::SetDirty() {
    lengthDirty_ = true;
    sharesDirty_ = true;
    kept_.clear();
}

int BezierCurve::segmentCount() const {
    int n = pointCount();
    if (n < 2) return 0;
    return close_ ? n : n - 1;
}

BezierCurve::Segment BezierCurve::SegmentAt(int segment) const {
    int n = pointCount();
    const BezierPoint& a = *points_[static_cast<std::size_t>(segment)];
    // The modulo closes the loop: with 4 anchors, segment 3 runs to anchor (3 + 1) % 4 = 0. The
    // index must lie in 0 to segmentCount() - 1.
    const BezierPoint& b = *points_[static_cast<std::size_t>((segment + 1) % n)];
    return MakeSegment(a, b);
}

void BezierCurve::AddPoint(BezierPoint* point) {
    if (!point) return;
    // The previous path drops the anchor before this one takes it, so the anchor is not left in
    // two lists. Adding it again to the same path keeps its place.
    if (BezierCurve* owner = point->curve()) {
        if (owner == this) return;
        owner->RemovePoint(point);
    }
    point->curve_.Reset(this);
    points_.push_back(point);
    SetDirty();
}

BezierPoint* BezierCurve::AddPointAt(Vector3 worldPosition, std::string name) {
    GameObject* obj = gameObject().world().CreateObject(std::move(name), &transform());
    obj->transform().SetPosition(worldPosition);
    auto* point = obj->AddComponent<BezierPoint>();
    AddPoint(point);
    return point;
}

void BezierCurve::RemovePoint(BezierPoint* point) {
    auto it = std::find(points_.begin(), points_.end(), point);
    if (it == points_.end()) return;
    points_.erase(it);
    if (point->curve_ == this) point->curve_.Reset();
    // Besides the measurements, this drops the kept segments, which hold raw pointers to the
    // anchor and its transform.
    SetDirty();
}

void BezierCurve::OnDestroy() {
    // The links are cleared directly because RemovePoint() would erase from the list being walked.
    // An anchor destroyed later then finds no path to call.
    for (BezierPoint* p : points_)
        p->curve_.Reset();
    points_.clear();
    SetDirty();
}

// Kept segments ------------------------------------------------------------------------------

namespace {
// Bit for bit: cheaper than float compares, and a change it reports that == would not (a
// zero's sign) only costs one more read.
bool SameBits(float a, float b) {
    return engine::FloatBits(a) == engine::FloatBits(b);
}
bool SameBits(const Vector3& a, const Vector3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
}  // namespace

void BezierCurve::CheckPose(const Transform& self) const {
    // The stamp changes whenever this object's or a parent's local values or parent changed.
    std::uint64_t stamp = self.PoseStamp();
    if (stamp == poseStamp_) return;
    poseStamp_ = stamp;
    // Kept segments are in world space, so a moved parent outdates them although no anchor's local
    // position changed.
    kept_.clear();
}

inline const BezierCurve::Segment& BezierCurve::KeptSegmentAt(int segment,
                                                              const Transform& self) const {
    std::size_t i = static_cast<std::size_t>(segment);
    std::size_t next = i + 1 == points_.size() ? 0 : i + 1;
    const BezierPoint* a = points_[i];
    const BezierPoint* b = points_[next];
    const KeptSegment& k = kept_[i];
    // The anchor pointers are compared first: a blank entry has null there, so the test stops
    // before it reads through the null ta and tb. Local positions suffice because CheckPose() has
    // already dropped the entries if the path itself moved.
    if (k.a == a && k.b == b && k.ta->Parent() == &self && k.tb->Parent() == &self &&
        SameBits(k.localA, k.ta->localPosition) && SameBits(k.localB, k.tb->localPosition) &&
        SameBits(k.handleA, a->handle2) && SameBits(k.handleB, b->handle1)) {
        return k.segment;
    }
    return RefreshSegment(i, next, self);
}

const BezierCurve::Segment& BezierCurve::RefreshSegment(std::size_t i, std::size_t next,
                                                        const Transform& self) const {
    const BezierPoint* a = points_[i];
    const BezierPoint* b = points_[next];
    KeptSegment& k = kept_[i];
    const Transform& ta = a->transform();
    const Transform& tb = b->transform();
    // Only anchors placed by their local positions under this path can be checked cheaply.
    if (ta.Parent() != &self || tb.Parent() != &self) {
        // A null anchor makes the next KeptSegmentAt() read this segment again. The result sits in
        // scratch_ and lasts until another such segment is read.
        k.a = nullptr;
        scratch_ = MakeSegment(*a, *b);
        return scratch_;
    }
    k = {a,
         b,
         &ta,
         &tb,
         ta.localPosition,
         tb.localPosition,
         a->handle2,
         b->handle1,
         MakeSegment(*a, *b)};
    return k.segment;
}

// Measuring --------------------------------------------------------------------------------

float BezierCurve::length() const {
    // Changing resolution has no effect here until SetDirty() is called.
    if (lengthDirty_) {
        float total = 0;
        int segments = segmentCount();
        for (int i = 0; i < segments; ++i)
            total += SegmentAt(i).Length(resolution);
        length_ = total;
        lengthDirty_ = false;
    }
    return length_;
}

// A share is a 5-chord estimate divided by the total from length(): 2 out of 8 gives 0.25. The two
// may use different chord counts, so the shares of curved segments need not sum to 1.
void BezierCurve::MeasureShares() const {
    int segments = segmentCount();
    float total = length();
    shares_.assign(static_cast<std::size_t>(segments), 0.0f);
    prefix_.assign(static_cast<std::size_t>(segments) + 1, 0.0f);
    float sum = 0;
    for (int i = 0; i < segments; ++i) {
        float share = total > 0 ? SegmentAt(i).Length(kShareResolution) / total : 0.0f;
        shares_[static_cast<std::size_t>(i)] = share;
        // The same additions, in the same order, as walking the segments one by one.
        sum += share;
        prefix_[static_cast<std::size_t>(i) + 1] = sum;
    }
    sharesDirty_ = false;
}

float BezierCurve::SegmentShare(int segment) const {
    if (sharesDirty_ || lengthDirty_) MeasureShares();
    return shares_.at(static_cast<std::size_t>(segment));
}

Vector3 BezierCurve::GetPointAt(float t) const {
    Vector3 p;
    GetPointsAt(std::span<const float>(&t, 1), std::span<Vector3>(&p, 1));
    return p;
}

void BezierCurve::GetPointsAt(std::span<const float> ts, std::span<Vector3> out) const {
    std::size_t count = std::min(ts.size(), out.size());
    if (count == 0) return;
    int segments = segmentCount();
    // No anchors give the origin, a single anchor its own position.
    if (points_.empty() || segments == 0) {
        Vector3 only = points_.empty() ? Vector3::Zero() : points_.front()->position();
        std::fill_n(out.begin(), count, only);
        return;
    }
    const Transform& self = transform();
    CheckPose(self);
    if (kept_.size() != static_cast<std::size_t>(segments))
        kept_.assign(static_cast<std::size_t>(segments), KeptSegment{});
    if (sharesDirty_ || lengthDirty_) MeasureShares();
    // Nothing moves between the samples of one call: a segment checked once stays good, and
    // neighbouring fractions (a ball and the point just behind it) mostly share one.
    int checked = -1;
    const Segment* checkedSegment = nullptr;
    auto segmentAt = [&](int i) -> const Segment& {
        if (i != checked) {
            checkedSegment = &KeptSegmentAt(i, self);
            checked = i;
        }
        return *checkedSegment;
    };
    for (std::size_t n = 0; n < count; ++n) {
        float t = ts[n];
        Vector3& p = out[n];
        // The end anchors are segment ends: the same values as reading the anchors.
        if (!(t > 0)) {  // NaN too: a lost progress starts over
            p = segmentAt(0).start;
            continue;
        }
        if (t >= 1) {
            const Segment& last = segmentAt(segments - 1);
            // The closing segment runs from the last anchor to the first, so the last anchor is
            // its start.
            p = close_ ? last.start : last.end;
            continue;
        }
        // A path without length has zero shares, which the division below could not use.
        if (length_ <= 0) {
            p = segmentAt(0).start;
            continue;
        }
        std::size_t segment = SegmentOf(t);
        if (segment < static_cast<std::size_t>(segments)) {
            // SegmentOf() passes over segments of zero share, so the divisor is positive. With
            // shares 0.5, 0.25 and 0.25, t = 0.6 falls in segment 1 and gives (0.6 - 0.5) / 0.25 =
            // 0.4.
            float local = (t - prefix_[segment]) / shares_[segment];
            p = segmentAt(static_cast<int>(segment)).Evaluate(local);
        } else {
            // The shares sum to a little less than t: stay at the end of the last segment.
            p = segmentAt(segments - 1).Evaluate(1);
        }
    }
}

std::size_t BezierCurve::SegmentOf(float t) const {
    // The answer is the segment s with prefix_[s] <= t < prefix_[s + 1] (the first whose
    // running total passes t; the totals never fall), found by walking from where t would
    // lie were the shares equal: near it on a path of even pieces such as the chain's.
    std::size_t segments = shares_.size();
    auto s = static_cast<std::size_t>(t * static_cast<float>(segments));
    // For t just below 1 the product can round up to the segment count.
    s = std::min(s, segments - 1);
    // With running totals 0, 0.5, 0.75 and 1, t = 0.4 starts at segment 1 (0.4 * 3 = 1.2) and
    // steps back to 0, since 0.4 < 0.5.
    while (s > 0 && t < prefix_[s])
        --s;
    while (s < segments && t >= prefix_[s + 1])
        ++s;
    return s;
}

// Copying ----------------------------------------------------------------------------------

BezierCurve* BezierCurve::Clone(Transform* parent) const {
    World& world = gameObject().world();
    const Transform& src = transform();
    GameObject* obj = world.CreateObject(gameObject().name, parent);
    obj->transform().localPosition = src.localPosition;
    obj->transform().localRotation = src.localRotation;
    obj->transform().localScale = src.localScale;
    auto* copy = obj->AddComponent<BezierCurve>();
    copy->resolution = resolution;
    copy->close_ = close_;
    for (const BezierPoint* p : points_) {
        GameObject* child = world.CreateObject(p->gameObject().name, &obj->transform());
        // The new anchors are direct children of the copy even where the source's are not, so
        // positions go from world space through the source's inverse transform.
        child->transform().localPosition = src.InverseTransformPoint(p->position());
        auto* point = child->AddComponent<BezierPoint>();
        point->handle1 = p->handle1;
        point->handle2 = p->handle2;
        copy->AddPoint(point);
    }
    return copy;
}

}  // namespace engine
