/*
 * Checks how an authored bezier path is turned into a "Way", a curve made of many short straight
 * segments. One test looks at the raw samples on a path where they are easy to predict. The other
 * two build the whole curve, open and closed, and check its anchors, length and movement along it,
 * the open one also against the authored path.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "game/chain/curve_segmentation.h"

namespace game {
namespace {

using engine::BezierCurve;
using engine::BezierPoint;
using engine::Vector3;

struct CurveSegmentationTest : ::testing::Test {
    engine::World world;

    // A bent authored path: an S of two cubic segments.
    BezierCurve* Authored(bool close = false) {
        // With close set, a third segment runs from c back to a. Neither point has a handle on
        // that side, so this segment is straight.
        auto* curve = world.CreateObject("Level Path")->AddComponent<BezierCurve>();
        BezierPoint* a = curve->AddPointAt({-3, -2});
        a->handle2 = {0, 3};
        BezierPoint* b = curve->AddPointAt({0, 1});
        b->handle1 = {-2, 0};
        b->handle2 = {2, 0};
        BezierPoint* c = curve->AddPointAt({3, 4});
        c->handle1 = {0, -3};
        curve->SetClose(close);
        return curve;
    }
};

TEST_F(CurveSegmentationTest, SamplesLandOnTheThousandthsGrid) {
    // On a straight unit path the sample at t is t itself, so the grid shows through.
    auto* line = world.CreateObject("Line")->AddComponent<BezierCurve>();
    line->AddPointAt({0, 0});
    line->AddPointAt({1, 0});
    auto samples = CurveSegmentation::PointsSegmentation(*line);
    // Steps of 0.005 from 0 to 1 with both ends included: 200 steps, 201 samples.
    ASSERT_EQ(samples.size(), 201u);
    for (int k = 0; k < 201; ++k) {
        // The comparison is exact, so the sample position must come from one division in double,
        // rounded once to float: k = 3 gives 15 / 1000.0. Adding up float steps of 0.005 would
        // drift off this grid.
        ASSERT_EQ(samples[static_cast<std::size_t>(k)].x, static_cast<float>(k * 5 / 1000.0)) << k;
    }
}

TEST_F(CurveSegmentationTest, OpenPathGives201StraightPoints) {
    BezierCurve* authored = Authored();
    BezierCurve* way = CurveSegmentation::CreateSegmentedCurve(*authored, false);
    ASSERT_NE(way, nullptr);
    EXPECT_EQ(way->gameObject().name, "Way");
    EXPECT_EQ(way->transform().Parent(), nullptr);
    EXPECT_EQ(way->resolution, 100);
    EXPECT_FALSE(way->close());
    ASSERT_EQ(way->pointCount(), 201);
    EXPECT_EQ(way->segmentCount(), 200);
    EXPECT_EQ(way->transform().ChildCount(), 201);
    float polyline = 0;
    for (int i = 0; i < 201; ++i) {
        const BezierPoint* p = way->GetAnchor(i);
        EXPECT_EQ(p->gameObject().name, "Point " + std::to_string(i + 1));
        EXPECT_EQ(&p->transform().Parent()->gameObject(), &way->gameObject());
        // Zero handles are what make each segment a straight line.
        EXPECT_EQ(p->handle1, Vector3::Zero());
        EXPECT_EQ(p->handle2, Vector3::Zero());
        EXPECT_EQ(p->position().z, 0);
        if (i > 0) polyline += Vector3::Distance(way->GetAnchor(i - 1)->position(), p->position());
    }
    EXPECT_EQ(way->GetAnchor(0)->position(), authored->GetPointAt(0));
    // Anchor 100 is the sample at 100 * 5 / 1000 = 0.5, so it must match the middle of the
    // authored path exactly.
    EXPECT_EQ(way->GetAnchor(100)->position(), authored->GetPointAt(0.5f));
    EXPECT_EQ(way->GetAnchor(200)->position(), authored->GetPointAt(1));
    // Both lengths are sums of rounded floats, hence the tolerance.
    EXPECT_NEAR(way->length(), polyline, 1e-3f);

    // The ends, and constant speed along the straight samples.
    EXPECT_EQ(way->GetPointAt(0), way->GetAnchor(0)->position());
    EXPECT_EQ(way->GetPointAt(1), way->GetAnchor(200)->position());
    // Progress is cut into 400 equal steps, so each may cover at most 1/400 of the length. Only an
    // upper bound holds, because the direct distance across a bend is shorter than the way around
    // it. The factor 1.001 leaves room for rounding.
    float step = way->length() / 400;
    for (int k = 0; k < 400; ++k) {
        float a = static_cast<float>(k) / 400;
        float b = static_cast<float>(k + 1) / 400;
        ASSERT_LE(Vector3::Distance(way->GetPointAt(a), way->GetPointAt(b)), step * 1.001f) << k;
    }
}

TEST_F(CurveSegmentationTest, ClosedPathDropsTheLastSampleAndCloses) {
    BezierCurve* authored = Authored(true);
    BezierCurve* way = CurveSegmentation::CreateSegmentedCurve(*authored, true);
    // On a closed path the sample at 1 falls on the one at 0, so it is dropped and 200 of the 201
    // remain.
    ASSERT_EQ(way->pointCount(), 200);
    EXPECT_TRUE(way->close());
    EXPECT_EQ(way->segmentCount(), 200) << "199 between samples and the closing one";
    EXPECT_EQ(way->GetAnchor(199)->gameObject().name, "Point 200");
    float polyline = 0;
    for (int i = 0; i < 200; ++i) {
        // The modulo pairs anchor 199 with anchor 0, which adds the closing segment to the sum.
        polyline += Vector3::Distance(way->GetAnchor(i)->position(),
                                      way->GetAnchor((i + 1) % 200)->position());
    }
    EXPECT_NEAR(way->length(), polyline, 1e-3f);
    EXPECT_EQ(way->GetPointAt(0), way->GetAnchor(0)->position());
    // Progress of exactly 1 gives the last anchor, although the closing segment ends at the first
    // one. The check below shows that values just under 1 do not behave this way.
    EXPECT_EQ(way->GetPointAt(1), way->GetAnchor(199)->position());
    // Just before 1 the chain is on the closing segment, near the start again.
    Vector3 nearEnd = way->GetPointAt(0.9999f);
    EXPECT_LT(Vector3::Distance(nearEnd, way->GetAnchor(0)->position()),
              Vector3::Distance(nearEnd, way->GetAnchor(199)->position()));
}

}  // namespace
}  // namespace game
