#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class BezierPoint;
class Transform;

/// A Bezier path through an ordered list of anchors (`BezierPoint`s, usually child objects).
/// Segment i runs from anchor i to anchor i + 1; a closed path adds a segment from the last
/// anchor back to the first. A segment is cubic when both facing handles are non-zero,
/// quadratic with one of them and straight with none.
///
/// The length and the per-segment shares are measured on first use and kept: moving anchors
/// afterwards does not re-measure. Call SetDirty() after editing the geometry by hand;
/// adding or removing anchors and changing `close` do it themselves.
///
/// GetPointAt keeps each segment in world space once read, so that sampling does not walk
/// the anchors' transforms every time. A kept segment is used only while nothing it was
/// made from has moved: the path object and its parents, and the two anchors (their local
/// positions and facing handles, for anchors that are children of the path object). A moved
/// path or anchor is read again on the next sample, with the same result as reading afresh.
class BezierCurve : public Component {
public:
    /// Chords per segment for `length`. Read when the path is measured.
    int resolution = 30;

    /// Chords per segment for the shares that locate a fraction in GetPointAt.
    static constexpr int kShareResolution = 5;

    bool close() const { return close_; }
    /// Adds or removes the closing segment; marks the path for re-measuring on a change.
    void SetClose(bool value);

    /// Forget the measured length and shares; the next use measures again.
    void SetDirty();
    bool dirty() const { return lengthDirty_; }

    int pointCount() const { return static_cast<int>(points_.size()); }
    BezierPoint* GetAnchor(int index) const { return points_.at(static_cast<std::size_t>(index)); }
    BezierPoint* operator[](int index) const { return GetAnchor(index); }
    const std::vector<BezierPoint*>& GetAnchorPoints() const { return points_; }
    /// Segments between anchors, the closing one included.
    int segmentCount() const;

    /// Appends an anchor (taking it from the path it belonged to, if any).
    void AddPoint(BezierPoint* point);
    /// Creates a child object carrying a new anchor at a world position and appends it.
    BezierPoint* AddPointAt(Vector3 worldPosition, std::string name = "Point");
    /// Takes an anchor out of the list; its object stays.
    void RemovePoint(BezierPoint* point);

    /// Total length: the sum of a `resolution`-chord estimate per segment. Measured once.
    float length() const;

    /// The point at fraction t of the length. t <= 0 gives the first anchor and t >= 1 the
    /// last anchor (also when closed). Otherwise the segment is found by its share (its
    /// 5-chord estimate over `length`), and t is mapped linearly onto its Bezier parameter.
    /// O(log n): a binary search over prefix sums of the shares, summed in segment order so
    /// that the answer is the one a segment-by-segment walk gives. Past the sum of the shares
    /// (rounding) it holds the end of the last segment, so the result stays continuous.
    Vector3 GetPointAt(float t) const;
    /// GetPointAt of each fraction in `ts`, into `out` (as many as both hold): one check of
    /// the kept segments for all of them.
    void GetPointsAt(std::span<const float> ts, std::span<Vector3> out) const;

    /// The share of segment i (its 5-chord estimate over `length`).
    float SegmentShare(int segment) const;

    /// A new object tree with the same placement, settings and anchors (names, local
    /// positions, handles), under `parent`.
    BezierCurve* Clone(Transform* parent = nullptr) const;

    /// Point at parameter t of the segment from p1 to p2 (p1.handle2 and p2.handle1 face).
    static Vector3 GetPoint(const BezierPoint& p1, const BezierPoint& p2, float t);
    /// Sum of `resolution` chords of the segment from p1 to p2.
    static float ApproximateLength(const BezierPoint& p1, const BezierPoint& p2, int resolution);

    static Vector3 GetCubicCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t);
    static Vector3 GetQuadraticCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static Vector3 GetLinearPoint(Vector3 p1, Vector3 p2, float t);

    void OnDestroy() override;

private:
    /// Segment i in world space, read once per evaluation.
    struct Segment {
        Vector3 start;
        Vector3 startHandle;  // global; a quadratic keeps its one control point here
        Vector3 endHandle;    // global, when used
        Vector3 end;
        int degree = 1;  // 3 cubic, 2 quadratic, 1 straight
        Vector3 Evaluate(float t) const;
        float Length(int chords) const;
    };
    static Segment MakeSegment(const BezierPoint& p1, const BezierPoint& p2);
    Segment SegmentAt(int segment) const;
    void MeasureShares() const;

    /// What a kept segment was made from, to tell whether it still holds.
    struct KeptSegment {
        const BezierPoint* a = nullptr;  // the anchors it was made from (none: not kept)
        const BezierPoint* b = nullptr;
        const Transform* ta = nullptr;  // their transforms
        const Transform* tb = nullptr;
        Vector3 localA, localB;    // the anchors' local positions
        Vector3 handleA, handleB;  // anchor A's outgoing and anchor B's incoming handle
        Segment segment;
    };
    /// Segment i, kept or read afresh; `self` is this path's transform.
    const Segment& KeptSegmentAt(int segment, const Transform& self) const;
    /// Reads segment i (from anchor i to anchor `next`) again and keeps it when it can.
    const Segment& RefreshSegment(std::size_t i, std::size_t next, const Transform& self) const;
    /// Forgets the kept segments when the path object or one of its parents moved.
    void CheckPose(const Transform& self) const;
    /// The segment holding fraction t in (0, 1): the first whose running total passes t, or
    /// the segment count when the shares fall short of t. Shares must be measured.
    std::size_t SegmentOf(float t) const;

    std::vector<BezierPoint*> points_;
    bool close_ = false;
    // Measured lazily; the path is read through const access.
    mutable float length_ = 0;
    mutable bool lengthDirty_ = true;
    mutable bool sharesDirty_ = true;
    mutable std::vector<float> shares_;
    mutable std::vector<float> prefix_;  // prefix_[i] = shares of segments before i
    mutable std::vector<KeptSegment> kept_;
    mutable std::uint64_t poseStamp_ = 0;  // the path object's PoseStamp the kept segments saw
    mutable Segment scratch_;              // a segment that cannot be kept (anchor not our child)
};

}  // namespace engine
