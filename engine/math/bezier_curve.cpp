#include "engine/math/bezier_curve.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/bezier_point.h"

namespace engine {

namespace {
bool IsZero(Vector3 v) {
    return v == Vector3::Zero();
}
}  // namespace

// Segment evaluation -----------------------------------------------------------------------

Vector3 BezierCurve::GetCubicCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t) {
    float mt = 1 - t;
    float mt2 = mt * mt;
    float t2 = t * t;
    return p1 * (mt2 * mt) + p2 * (3 * mt2 * t) + p3 * (3 * mt * t2) + p4 * (t2 * t);
}

Vector3 BezierCurve::GetQuadraticCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float mt = 1 - t;
    return p1 * (mt * mt) + p2 * (2 * mt * t) + p3 * (t * t);
}

Vector3 BezierCurve::GetLinearPoint(Vector3 p1, Vector3 p2, float t) {
    return p1 + (p2 - p1) * t;
}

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
}

int BezierCurve::segmentCount() const {
    int n = pointCount();
    if (n < 2) return 0;
    return close_ ? n : n - 1;
}

BezierCurve::Segment BezierCurve::SegmentAt(int segment) const {
    int n = pointCount();
    const BezierPoint& a = *points_[static_cast<std::size_t>(segment)];
    const BezierPoint& b = *points_[static_cast<std::size_t>((segment + 1) % n)];
    return MakeSegment(a, b);
}

void BezierCurve::AddPoint(BezierPoint* point) {
    if (!point) return;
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
    SetDirty();
}

void BezierCurve::OnDestroy() {
    for (BezierPoint* p : points_)
        p->curve_.Reset();
    points_.clear();
    SetDirty();
}

// Measuring --------------------------------------------------------------------------------

float BezierCurve::length() const {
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
    if (points_.empty()) return Vector3::Zero();
    if (!(t > 0)) return points_.front()->position();  // NaN too: a lost progress starts over
    if (t >= 1) return points_.back()->position();
    int segments = segmentCount();
    if (segments == 0) return points_.front()->position();
    if (sharesDirty_ || lengthDirty_) MeasureShares();
    if (length_ <= 0) return points_.front()->position();

    // The first segment whose running total passes t.
    auto first = prefix_.begin() + 1;
    auto segment = static_cast<std::size_t>(std::upper_bound(first, prefix_.end(), t) - first);
    if (segment < static_cast<std::size_t>(segments)) {
        float local = (t - prefix_[segment]) / shares_[segment];
        return SegmentAt(static_cast<int>(segment)).Evaluate(local);
    }
    // The shares sum to a little less than t: stay at the end of the last segment.
    return SegmentAt(segments - 1).Evaluate(1);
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
        child->transform().localPosition = src.InverseTransformPoint(p->position());
        auto* point = child->AddComponent<BezierPoint>();
        point->handle1 = p->handle1;
        point->handle2 = p->handle2;
        copy->AddPoint(point);
    }
    return copy;
}

}  // namespace engine
