/*
 * Checks a path of anchors with optional handles: sampling, measuring, editing, cloning and
 * destruction. GetPointAt uses each segment's share of the length to turn t into a segment and a
 * local position, which GetPoint evaluates from the two anchors. Length and shares are kept until
 * the path is marked dirty, gains a point or is closed, while points follow the anchors live.
 * Expected values come from hand-worked geometry, a plain sequential walk or fresh evaluations.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"

namespace engine {
namespace {

// Both handles are offsets from position: handle1 shapes the segment coming in, handle2 the one
// going out. A zero handle counts as no handle.
struct Anchor {
    Vector3 position;
    Vector3 handle1;
    Vector3 handle2;
};

struct BezierCurveTest : ::testing::Test {
    World world;

    BezierCurve* Make(const std::vector<Anchor>& anchors, bool closed = false) {
        auto* curve = world.CreateObject("Path")->AddComponent<BezierCurve>();
        for (const Anchor& a : anchors) {
            BezierPoint* p = curve->AddPointAt(a.position);
            p->handle1 = a.handle1;
            p->handle2 = a.handle2;
        }
        curve->SetClose(closed);
        return curve;
    }
    BezierCurve* Polyline(const std::vector<Vector3>& points, bool closed = false) {
        std::vector<Anchor> anchors;
        for (Vector3 p : points)
            anchors.push_back({p, {}, {}});
        return Make(anchors, closed);
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The segment-by-segment walk that GetPointAt must agree with, bit for bit.
Vector3 SequentialPointAt(const BezierCurve& curve, float t) {
    const auto& pts = curve.GetAnchorPoints();
    if (t <= 0) return pts.front()->position();
    if (t >= 1) return pts.back()->position();
    int n = static_cast<int>(pts.size());
    // A closed path has one more segment, from the last anchor back to the first, and the index
    // wraps with % n to reach it.
    int segments = curve.close() ? n : n - 1;
    float total = 0;
    for (int i = 0; i < segments; ++i) {
        const BezierPoint& a = *pts[static_cast<std::size_t>(i)];
        const BezierPoint& b = *pts[static_cast<std::size_t>((i + 1) % n)];
        float share = BezierCurve::ApproximateLength(a, b, 5) / curve.length();
        // The comparison is strict, so a t exactly on a boundary belongs to the next segment. A
        // zero-length segment has a share of 0 and is never picked, which keeps this division from
        // dividing by zero.
        if (total + share > t) return BezierCurve::GetPoint(a, b, (t - total) / share);
        total += share;
    }
    // Here t lies beyond the sum of the shares, so the answer is the end of the last segment. When
    // closed, segments equals n and the wrap gives the first anchor.
    const BezierPoint& a = *pts[static_cast<std::size_t>(segments - 1)];
    const BezierPoint& b = *pts[static_cast<std::size_t>(segments % n)];
    return BezierCurve::GetPoint(a, b, 1);
}

TEST_F(BezierCurveTest, StraightPolylineIsArcLengthExact) {
    // 3 + 4 + 3 = 10 open; the closing side adds 4.
    std::vector<Vector3> square = {{0, 0}, {3, 0}, {3, 4}, {0, 4}};
    struct Case {
        float t;
        Vector3 open;
        Vector3 closed;
    };
    // At 0.5 the open path has gone 5 units, to (3, 2), and the closed one 7, to (3, 4). At 0.85
    // the closed path has gone 11.9, which is 1.9 down the closing side: y = 4 - 1.9 = 2.1. From t
    // = 1 on, both give the last anchor.
    const Case cases[] = {
        {-0.5f, {0, 0}, {0, 0}},       {0, {0, 0}, {0, 0}},
        {0.15f, {1.5f, 0}, {2.1f, 0}}, {0.3f, {3, 0}, {3, 1.2f}},
        {0.5f, {3, 2}, {3, 4}},        {0.85f, {1.5f, 4}, {0, 2.1f}},
        {0.9f, {1, 4}, {0, 1.4f}},     {0.9999f, {0.001f, 4}, {0, 0.0014f}},
        {1, {0, 4}, {0, 4}},           {2, {0, 4}, {0, 4}},
    };
    BezierCurve* open = Polyline(square);
    BezierCurve* closed = Polyline(square, true);
    EXPECT_FLOAT_EQ(open->length(), 10);
    EXPECT_FLOAT_EQ(closed->length(), 14);
    EXPECT_EQ(closed->segmentCount(), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(open->GetPointAt(c.t), c.open, 2e-5f);
        ExpectNear(closed->GetPointAt(c.t), c.closed, 2e-5f);
    }
}

TEST_F(BezierCurveTest, FacingHandlesChooseTheSegmentDegree) {
    struct Case {
        const char* name;
        Vector3 outHandle;  // first anchor's handle2
        Vector3 inHandle;   // second anchor's handle1
        Vector3 middle;
    };
    // The cubic has control points (0, 1) and (2, 1), so its middle height is (3 * 1 + 3 * 1) / 8
    // = 0.75. A single handle gives one control point, (1, 2) in both quadratic rows, and the
    // height is 0.5 * 2 = 1.
    const Case cases[] = {
        {"cubic", {0, 1}, {0, 1}, {1, 0.75f}},
        {"quadratic out", {1, 2}, {}, {1, 1}},
        {"quadratic in", {}, {-1, 2}, {1, 1}},
        {"straight", {}, {}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outer handles face away from the segment and must not count.
        BezierCurve* curve = Make({{{0, 0}, {-5, 5}, c.outHandle}, {{2, 0}, c.inHandle, {5, 5}}});
        ExpectNear(BezierCurve::GetPoint(*curve->GetAnchor(0), *curve->GetAnchor(1), 0.5f),
                   c.middle);
    }
}

TEST_F(BezierCurveTest, LengthUsesResolutionChordsAndSharesUseFive) {
    BezierCurve* curve = Make({{{0, 0}, {}, {0, 3}}, {{4, 0}, {0, 3}, {0, -2}}, {{8, 0}, {}, {}}});
    curve->resolution = 40;
    const BezierPoint& a = *curve->GetAnchor(0);
    const BezierPoint& b = *curve->GetAnchor(1);
    const BezierPoint& c = *curve->GetAnchor(2);
    float expected =
        BezierCurve::ApproximateLength(a, b, 40) + BezierCurve::ApproximateLength(b, c, 40);
    EXPECT_FLOAT_EQ(curve->length(), expected);
    EXPECT_FLOAT_EQ(curve->SegmentShare(0), BezierCurve::ApproximateLength(a, b, 5) / expected);
    // Five chords cut the bends short, so the shares of a curved path sum below 1.
    EXPECT_LT(curve->SegmentShare(0) + curve->SegmentShare(1), 1.0f);
}

TEST_F(BezierCurveTest, LookupEqualsSequentialWalk) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-4, 4);
    std::uniform_real_distribution<float> handle(-1.5f, 1.5f);
    for (bool closed : {false, true}) {
        std::vector<Anchor> anchors;
        for (int i = 0; i < 60; ++i) {
            Anchor a{{pos(rng), pos(rng)}, {handle(rng), handle(rng)}, {handle(rng), handle(rng)}};
            if (i % 3 == 1) a.handle1 = {};  // quadratic and straight segments too
            if (i % 5 == 2) a.handle2 = {};
            // The first such i is 3, so anchors.back() exists. Clearing the two handles that face
            // each other makes the segment between the equal anchors straight and its length zero;
            // a handle left there would bow it into a loop.
            if (i % 7 == 3) {
                a = anchors.back();  // a zero-length straight segment
                a.handle1 = a.handle2 = {};
                anchors.back().handle2 = {};
            }
            anchors.push_back(a);
        }
        BezierCurve* curve = Make(anchors, closed);
        std::vector<float> ts;
        // Runs from -0.001 to 1.001 to cover both clamped ends.
        for (int i = -20; i <= 20020; ++i)
            ts.push_back(static_cast<float>(i) / 20000.0f);
        // The running totals themselves: the boundaries between segments.
        float total = 0;
        for (int s = 0; s < curve->segmentCount(); ++s) {
            // Adding up in the walk's order gives totals with the walk's rounding. The nearest
            // floats on either side follow, where picking the wrong neighbour would show.
            total += curve->SegmentShare(s);
            ts.push_back(total);
            ts.push_back(std::nextafter(total, 0.0f));
            ts.push_back(std::nextafter(total, 2.0f));
        }
        for (float t : ts) {
            Vector3 fast = curve->GetPointAt(t);
            Vector3 slow = SequentialPointAt(*curve, t);
            ASSERT_EQ(fast, slow) << "t=" << t << " closed=" << closed;
        }
    }
}

TEST_F(BezierCurveTest, StaysContinuousUpToTheEndWhenSharesFallShort) {
    // Tight bends: the five-chord shares sum well below 1.
    BezierCurve* curve =
        Make({{{0, 0}, {}, {0, 4}}, {{1, 0}, {0, 4}, {0, -4}}, {{2, 0}, {0, -4}, {}}});
    float sum = curve->SegmentShare(0) + curve->SegmentShare(1);
    ASSERT_LT(sum, 0.999f);
    Vector3 end = curve->GetAnchor(2)->position();
    // Both values of t lie past the sum of the shares, one just below 1 and one halfway through
    // the gap, and must already give the last anchor.
    ExpectNear(curve->GetPointAt(std::nextafter(1.0f, 0.0f)), end);
    ExpectNear(curve->GetPointAt((sum + 1) / 2), end);
    // Approaching the shares' sum from below lands on the same end point.
    ExpectNear(curve->GetPointAt(sum - 1e-6f), end, 1e-3f);
}

TEST_F(BezierCurveTest, MeasuresOnceUntilMarkedDirty) {
    BezierCurve* curve = Polyline({{0, 0}, {2, 0}});
    EXPECT_FLOAT_EQ(curve->length(), 2);
    ExpectNear(curve->GetPointAt(0.5f), {1, 0});
    // Moving an anchor causes no new measurement: the single segment keeps its share of 1, so t =
    // 0.5 gives the middle of the new line, 2.5.
    curve->GetAnchor(1)->SetPosition({5, 0});
    EXPECT_FLOAT_EQ(curve->length(), 2) << "kept for the life of the path";
    ExpectNear(curve->GetPointAt(0.5f), {2.5f, 0});  // anchors are read live
    curve->SetDirty();
    EXPECT_FLOAT_EQ(curve->length(), 5);
    // AddPointAt and SetClose do cause one: 5 + 3 = 8, then the side from (5, 3) back to (0, 0)
    // adds the root of 25 + 9.
    curve->AddPointAt({5, 3});
    EXPECT_FLOAT_EQ(curve->length(), 8);
    curve->SetClose(true);
    EXPECT_FLOAT_EQ(curve->length(), 8 + std::sqrt(34.0f));
}

TEST_F(BezierCurveTest, DestroyedAnchorLeavesThePath) {
    BezierCurve* curve = Polyline({{0, 0}, {1, 0}, {3, 0}});
    EXPECT_FLOAT_EQ(curve->length(), 3);
    world.Destroy(&curve->GetAnchor(1)->gameObject());
    world.Step(1.0f / 60);
    // The anchors at 0 and 3 remain on the same line, so the length is still 3 and its middle 1.5.
    EXPECT_EQ(curve->pointCount(), 2);
    EXPECT_FLOAT_EQ(curve->length(), 3);
    ExpectNear(curve->GetPointAt(0.5f), {1.5f, 0});
    // Destroying the whole path with its anchors is clean too.
    world.Destroy(&curve->gameObject());
    world.Step(1.0f / 60);
    // Anchors are game objects of their own, so a count of 0 shows that they went with the path.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(BezierCurveTest, DegeneratePathsGiveAnchorsNotNaN) {
    auto* empty = world.CreateObject("Empty")->AddComponent<BezierCurve>();
    EXPECT_EQ(empty->GetPointAt(0.5f), Vector3::Zero());
    EXPECT_EQ(empty->length(), 0);
    BezierCurve* single = Polyline({{1, 2}});
    EXPECT_EQ(single->GetPointAt(0.5f), Vector3(1, 2, 0));
    // Three equal anchors give a total length of 0, so a share taken as length over total would be
    // 0 / 0; the anchor's position is expected instead.
    BezierCurve* stacked = Polyline({{1, 1}, {1, 1}, {1, 1}}, true);
    EXPECT_EQ(stacked->length(), 0);
    EXPECT_EQ(stacked->GetPointAt(0.5f), Vector3(1, 1, 0));
}

TEST_F(BezierCurveTest, CloneCopiesPlacementAndAnchors) {
    BezierCurve* curve = Make({{{0, 0}, {}, {1, 1}}, {{4, 0}, {-1, 1}, {}}}, true);
    curve->resolution = 12;
    curve->transform().localPosition = {1, 2, 0};
    BezierCurve* copy = curve->Clone();
    ASSERT_NE(copy, curve);
    EXPECT_EQ(copy->gameObject().name, "Path");
    EXPECT_EQ(copy->resolution, 12);
    EXPECT_TRUE(copy->close());
    ASSERT_EQ(copy->pointCount(), 2);
    // The copied anchors must hang under the copy, or moving the copy below would not carry them
    // along.
    EXPECT_EQ(&copy->GetAnchor(0)->transform().Parent()->gameObject(), &copy->gameObject());
    for (float t : {0.0f, 0.3f, 0.7f, 1.0f})
        ExpectNear(copy->GetPointAt(t), curve->GetPointAt(t));
    copy->transform().localPosition = {0, 0, 0};
    ExpectNear(copy->GetPointAt(0), {0, 0, 0});
    ExpectNear(curve->GetPointAt(0), {1, 2, 0});  // the original does not move
}

// Segments are kept in world space between samples; whatever they were made from may move
// afterwards, and a sample then reads the moved geometry, as a fresh read would.
TEST_F(BezierCurveTest, KeptSegmentsFollowEveryMoveOfThePathOrItsAnchors) {
    struct Case {
        const char* what;
        void (*move)(BezierCurve&);
    };
    const Case cases[] = {
        {"an anchor moves", [](BezierCurve& c) { c[1]->transform().localPosition.y += 1; }},
        {"a handle turns",
         [](BezierCurve& c) {
             // The second segment was straight and now becomes quadratic, so its degree has to be
             // worked out again, not just its end points.
             c[1]->handle2 = {0, 2, 0};
         }},
        {"the path object moves", [](BezierCurve& c) { c.transform().localPosition.x += 3; }},
        {"the path object turns", [](BezierCurve& c) { c.transform().localRotation = 90; }},
        {"the path's parent scales",
         [](BezierCurve& c) {
             c.transform().Parent()->localScale = {2, 2, 1};
         }},
        {"an anchor leaves for another parent",
         [](BezierCurve& c) {
             GameObject* holder = c.gameObject().world().CreateObject("Holder");
             holder->transform().localPosition = {0, 5, 0};
             // Only the last anchor changes parent, and the holder moves once more afterwards, so
             // watching the old chain of parents would miss that second move.
             c[2]->transform().SetParent(&holder->transform());
             holder->transform().localPosition = {0, 7, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = world.CreateObject("Parent");
        BezierCurve* kept = Make({{{0, 0, 0}, {}, {}}, {{4, 0, 0}, {}, {}}, {{8, 0, 0}, {}, {}}});
        kept->transform().SetParent(&parent->transform());
        std::vector<float> ts = {0, 0.1f, 0.3f, 0.5f, 0.7f, 0.99f, 1};
        for (float t : ts)
            kept->GetPointAt(t);  // the segments are kept now
        c.move(*kept);
        // The shares were measured before the move and stay; only the points must follow.
        for (float t : ts) {
            SCOPED_TRACE(t);
            Vector3 got = kept->GetPointAt(t);
            // The same path read afresh: segments straight from the anchors' world positions.
            int segment = t < 0.5f ? 0 : 1;
            // Both segments are 4 long out of 8, so each share is 0.5, and t = 0.7 gives (0.7 -
            // 0.5) / 0.5 = 0.4 of the second segment. The clamp absorbs rounding at the segment
            // ends.
            float local = std::clamp(
                (t - (segment == 0 ? 0 : kept->SegmentShare(0))) / kept->SegmentShare(segment),
                0.0f, 1.0f);
            Vector3 want =
                t <= 0   ? (*kept)[0]->position()
                : t >= 1 ? (*kept)[2]->position()
                         : BezierCurve::GetPoint(*(*kept)[segment], *(*kept)[segment + 1], local);
            EXPECT_NEAR(got.x, want.x, 1e-4f);
            EXPECT_NEAR(got.y, want.y, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace engine
